#include <array>
#include <filesystem>

#include "engine/FFmpeg.h"

namespace mf {

void TCustomFFmpeg::AddVideoHook(const std::string& text) {
  RequireCodecLibraries();
  const std::string failure = "Failed to add video hook function: " + text;
  TAvText copy = DupText(text);
  const char* separator = text.find('|') != std::string::npos ? "|" : " ";

  std::array<char*, MaxHookTokens + 1> argv{};
  int argc = 0;
  for (char* token = ff::my_strtok(copy.get(), separator); token; token = ff::my_strtok(nullptr, separator)) {
    if (argc == MaxHookTokens) break;
    argv[argc++] = token;
  }
  if (argc < 1) throw FFMpegException(failure);

  // A module named by a path is loaded, and configured, by its full path: the module finds
  // files beside it from its first argument, never through the current directory or PATH,
  // which stay as they are for the conversions running meanwhile.
  TAvText absolutePath;
  if (const std::string modulePath = argv[0]; modulePath.find('/') != std::string::npos && modulePath[0] != '/') {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(modulePath, ec);
    if (!ec) {
      absolutePath = DupText(absolute.string());
      argv[0] = absolutePath.get();
    }
  }

  // The list is handed to the C-style list code as a bare head and taken back whatever
  // happens there.
  TFrameHookRecord* head = FirstHook.release();
  struct TTakeBack {
    TFrameHookChain& Chain;
    TFrameHookRecord*& Head;
    ~TTakeBack() { Chain.reset(Head); }
  } takeBack{FirstHook, head};

  if (AddFrameHook(&head, argc, argv.data()) != 0) throw FFMpegException(failure);

  // Instances may keep pointers into their arguments.
  HookArguments.push_back(std::move(copy));
  if (absolutePath) HookArguments.push_back(std::move(absolutePath));
  UsingVideoHooks = true;
}

}  // namespace mf
