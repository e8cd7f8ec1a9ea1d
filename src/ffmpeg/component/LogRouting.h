// Routing of the codec library's log: complete lines, tagged with their source, to every live
// component, with the task whose thread logged them.
#pragma once

#include <condition_variable>
#include <cstdarg>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mf {

class TCustomMediaConverter;

// The levels the component reports its log at: the engine's (TEngineLogLevel) counted from
// quiet as 0.
enum TLogLevel { llQuiet, llError, llInfo, llDebug, llAll };

// Between the two numberings; an engine level beyond either end is taken as the nearest one.
TLogLevel ComponentLogLevel(int engineLevel);
int EngineLogLevel(TLogLevel level);

// Per logging thread, the part of a line started but not yet ended by a line feed.
struct TLogItem {
  unsigned ThreadId = 0;
  std::string Pending;
  std::unique_ptr<TLogItem> Next;
};

class TLogList {
 public:
  // The entry of id: the embedded one when free or already id's, else one in the chain
  // (created right after the embedded one when missing).
  TLogItem& FindOrAdd(unsigned id);
  void Clear();

 private:
  TLogItem First;
};

// One line on its way to a component's OnLog.
struct TQueuedLogLine {
  int Index = -1;  // the component's task, -1 for none
  int Level = 0;   // a TEngineLogLevel
  std::string Text;
};

// A component's lines waiting for their OnLog call, in the order they came. Its lock is taken
// alone and never held while calling out.
class TLogInbox {
 public:
  void Put(TQueuedLogLine line);
  // The oldest line, or false when there is none.
  bool Take(TQueuedLogLine& line);
  bool Empty() const;

 private:
  mutable std::mutex Lock;
  std::deque<TQueuedLogLine> Lines;
};

// The process-wide list of components the library's log goes to. Its lock guards the list
// alone and is never held while a component is called: a delivery counts itself on the
// component's entry, and a component that leaves waits, outside its own Lock, until the
// deliveries that had already found it are over. The pending lines have a lock of their own,
// taken alone and never held while calling out, so clearing them (from inside an end report,
// under a component's Lock) cannot close a cycle with a delivery in progress.
struct TLiveComponent {
  TCustomMediaConverter* Component = nullptr;
  int Deliveries = 0;
  bool Leaving = false;
};
struct TLiveComponents {
  std::mutex Lock;
  std::condition_variable DeliveryEnded;
  std::vector<TLiveComponent> Items;
  std::mutex PendingLock;
  TLogList PendingLines;
};
TLiveComponents& LiveComponents();

// A component joins the routing when it is made and leaves it before it goes; leaving waits
// for the deliveries to it already under way.
void JoinLogRouting(TCustomMediaConverter* component);
void LeaveLogRouting(TCustomMediaConverter* component);

// Installed as the library's log callback.
void LogCallback(void* context, int level, const char* format, va_list arguments);

// Delivers text as the callback would, from the calling thread (library level numbering). A
// line logged on a task's thread goes to the task's component, which this thread then waits
// for as it waits for the component's other events. Any other line (the main thread's, a
// codec's own threads') goes to every component, and never waits for one: a component busy in
// an event gets it right after that event, from the thread that ran it.
void RouteLogText(const void* context, int level, const std::string& text);

// Clears every pending line, never while a callback runs on another thread.
void ClearPendingLines();

}  // namespace mf
