#include "component/LogRouting.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "binding/CodecLibraries.h"
#include "binding/LibraryErrors.h"
#include "component/MediaConverter.h"
#include "engine/EnginePointers.h"
#include "engine/LogLevels.h"
#include "engine/TaskThreads.h"

namespace mf {

namespace {
constexpr size_t LogBufferSize = 2048;
}

TLogLevel ComponentLogLevel(int engineLevel) {
  const int quiet = static_cast<int>(TEngineLogLevel::Quiet), all = static_cast<int>(TEngineLogLevel::All);
  return static_cast<TLogLevel>(std::clamp(engineLevel, quiet, all) - quiet + llQuiet);
}

int EngineLogLevel(TLogLevel level) {
  return static_cast<int>(level) - llQuiet + static_cast<int>(TEngineLogLevel::Quiet);
}

TLogItem& TLogList::FindOrAdd(unsigned id) {
  if (First.ThreadId == 0 || First.ThreadId == id) {
    First.ThreadId = id;
    return First;
  }
  for (TLogItem* item = First.Next.get(); item; item = item->Next.get())
    if (item->ThreadId == id) return *item;
  auto item = std::make_unique<TLogItem>();
  item->ThreadId = id;
  item->Next = std::move(First.Next);
  First.Next = std::move(item);
  return *First.Next;
}

void TLogList::Clear() {
  First.ThreadId = 0;
  First.Pending.clear();
  // Unlinked one by one, so a long chain is not freed by deep recursion.
  while (First.Next) First.Next = std::move(First.Next->Next);
}

void TLogInbox::Put(TQueuedLogLine line) {
  std::lock_guard<std::mutex> lock(Lock);
  Lines.push_back(std::move(line));
}

bool TLogInbox::Take(TQueuedLogLine& line) {
  std::lock_guard<std::mutex> lock(Lock);
  if (Lines.empty()) return false;
  line = std::move(Lines.front());
  Lines.pop_front();
  return true;
}

bool TLogInbox::Empty() const {
  std::lock_guard<std::mutex> lock(Lock);
  return Lines.empty();
}

TLiveComponents& LiveComponents() {
  static TLiveComponents live;
  return live;
}

void JoinLogRouting(TCustomMediaConverter* component) {
  TLiveComponents& live = LiveComponents();
  std::lock_guard<std::mutex> lock(live.Lock);
  live.Items.push_back({component});
}

void LeaveLogRouting(TCustomMediaConverter* component) {
  TLiveComponents& live = LiveComponents();
  std::unique_lock<std::mutex> lock(live.Lock);
  const auto entry = [&] {
    return std::find_if(live.Items.begin(), live.Items.end(),
                        [component](const TLiveComponent& item) { return item.Component == component; });
  };
  if (entry() == live.Items.end()) return;
  // No new delivery finds it from now on; the ones that did end without waiting for anything
  // this thread holds (the component's tasks are over, and its Lock is not held here).
  entry()->Leaving = true;
  live.DeliveryEnded.wait(lock, [&] { return entry()->Deliveries == 0; });
  live.Items.erase(entry());
}

void ClearPendingLines() {
  TLiveComponents& live = LiveComponents();
  std::lock_guard<std::mutex> lock(live.PendingLock);
  live.PendingLines.Clear();
}

void RouteLogText(const void* context, int level, const std::string& text) {
  TLiveComponents& live = LiveComponents();
  const unsigned threadId = CurrentThreadId();
  // Complete lines out of this thread's pending text, the rest kept for later.
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(live.PendingLock);
    TLogItem& entry = live.PendingLines.FindOrAdd(threadId);
    std::string buffer;
    const AVClass* descriptor = context ? *static_cast<const AVClass* const*>(context) : nullptr;
    if (descriptor && entry.Pending.empty()) {
      char tag[256];
      std::snprintf(tag, sizeof tag, "[%s @ %08" PRIXPTR "]", descriptor->item_name(const_cast<void*>(context)),
                    reinterpret_cast<uintptr_t>(descriptor));
      buffer = tag;
    } else {
      buffer = entry.Pending;
    }
    buffer += text;
    // Lines longer than the one fixed buffer would hold are cut; their line feed still ends them.
    size_t start = 0;
    for (size_t end; (end = buffer.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(buffer.substr(start, std::min(end - start, LogBufferSize - 1)));
    entry.Pending = buffer.substr(start, LogBufferSize - 1);
  }
  if (lines.empty()) return;

  // The components live now, each counted so that it stays until its lines are handed over.
  std::vector<TCustomMediaConverter*> components;
  {
    std::lock_guard<std::mutex> lock(live.Lock);
    for (TLiveComponent& item : live.Items)
      if (!item.Leaving) {
        ++item.Deliveries;
        components.push_back(item.Component);
      }
  }
  // Each component is let go as soon as it has its lines: one slow to take them keeps no
  // other from leaving.
  size_t letGo = 0;
  const auto letGoUpTo = [&live, &components, &letGo](size_t end) {
    std::lock_guard<std::mutex> lock(live.Lock);
    for (; letGo < end; ++letGo)
      for (TLiveComponent& item : live.Items)
        if (item.Component == components[letGo]) --item.Deliveries;
    live.DeliveryEnded.notify_all();
  };
  const TScopeExit letGoOfTheRest([&] { letGoUpTo(components.size()); });

  // A line of a task's thread is its component's; one of no task's goes to every component.
  std::vector<int> taskIndexes;
  bool someTask = false;
  for (TCustomMediaConverter* component : components) {
    taskIndexes.push_back(component->Tasks.IndexByThreadId(threadId));
    someTask = someTask || taskIndexes.back() >= 0;
  }
  for (size_t i = 0; i < components.size(); ++i) {
    const int index = taskIndexes[i];
    if (!someTask || index >= 0) {
      for (const std::string& line : lines) components[i]->QueueLogLine({index, level, line});
      components[i]->DeliverQueuedLogLines(index >= 0);
    }
    letGoUpTo(i + 1);
  }
}

void LogCallback(void* context, int avLevel, const char* format, va_list arguments) {
  const int level = LibraryLevelFromAv(avLevel);
  // A refusal's reason is collected even when the log does not show errors.
  const bool collect = level <= static_cast<int>(TEngineLogLevel::Error) && CollectingLibraryErrors();
  const bool route = LibraryLogLevel >= level;
  if (!route && !collect) return;
  // Formatted whole (the buffer grows to fit), then cut line by line on delivery.
  char fixed[LogBufferSize];
  va_list copy;
  va_copy(copy, arguments);
  const int needed = std::vsnprintf(fixed, sizeof fixed, format, copy);
  va_end(copy);
  if (needed < 0) return;
  std::string message;
  if (static_cast<size_t>(needed) >= sizeof fixed) {
    message.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(message.data(), message.size(), format, arguments);
    message.resize(static_cast<size_t>(needed));
  }
  const std::string_view text = message.empty() ? std::string_view(fixed) : std::string_view(message);
  if (collect) NoteLibraryError(text);
  if (route) RouteLogText(context, level, std::string(text));
}

}  // namespace mf
