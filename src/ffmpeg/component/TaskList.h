// The component's owned list of its conversion tasks. The tasks are only named here, so the
// component's public header needs neither the engine's header nor the codec libraries'.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace mf {

class TFFmpeg;

class TFFmpegList {
 public:
  TFFmpegList();
  // Frees every task left, each after its thread has ended; a task whose watch gave it up
  // (TFFmpegThread) is left to its thread instead, here and in Delete and Clear, and never freed.
  ~TFFmpegList();
  TFFmpegList(const TFFmpegList&) = delete;
  TFFmpegList& operator=(const TFFmpegList&) = delete;

  int Add(std::unique_ptr<TFFmpeg> task);
  TFFmpeg* Items(int index) const;
  int Count() const;
  // Frees task index (waiting for its thread) and renumbers the ones after it.
  void Delete(int index);
  void Clear();
  TFFmpeg* FindByThreadId(unsigned id) const;
  // The index of the task running on thread id, or -1; safe from any thread.
  int IndexByThreadId(unsigned id) const;

 private:
  mutable std::mutex ListLock;
  std::vector<std::unique_ptr<TFFmpeg>> List;
};

}  // namespace mf
