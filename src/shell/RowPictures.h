// TRowPictures, the small pictures of the file list's video rows: a frame 10% into the file
// (or into the row's part), read by component/FramePicture.h on a thread of its own and handed
// back on the window's thread. Rows are named by an id that outlives their place in the list,
// so a picture that comes after its row was removed, or after the rows moved up, finds no row
// rather than a wrong one.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace mf {

// The box every row's picture is fitted into, centred: a 16:9 frame fills it.
inline constexpr int RowPictureWidth = 56, RowPictureHeight = 32;

// Where in the file a row's picture is taken: 10% into the part from startUs to endUs (-1: the
// end), the end being durationUs (-1: not known, then the part's start).
int64_t RowPictureTimeUs(int64_t startUs, int64_t endUs, int64_t durationUs);

class TRowPictures final {
 public:
  // Gets each picture read, on the window's thread; a null image when none could be read.
  using TArrived = std::function<void(uint64_t rowId, const QString& file, int64_t timeUs, const QImage& picture)>;

  explicit TRowPictures(TArrived arrived);
  ~TRowPictures();
  TRowPictures(const TRowPictures&) = delete;
  TRowPictures& operator=(const TRowPictures&) = delete;

  // Queues the picture of file at timeUs for the row; a row asking again replaces its earlier
  // wish. Rows asking for the same file and time share one reading.
  void Request(uint64_t rowId, const QString& file, int64_t timeUs);
  // The row is gone: its wishes are dropped, and a reading nobody waits for any more is not
  // started.
  void Forget(uint64_t rowId);
  void ForgetAll();
  // While held (a batch converts), no reading starts: the pictures wait for the cores.
  void SetHeld(bool held);
  // A picture is being read or waits to be.
  bool Busy() const { return Reading || !Waiting.empty(); }

 private:
  struct TWish {
    QString File;
    int64_t TimeUs = 0;
    std::vector<uint64_t> RowIds;
  };
  void StartNext();
  void Finished(const QImage& picture);

  TArrived Arrived;
  std::deque<TWish> Waiting;
  // The wish being read; rows removed or asking anew meanwhile leave its RowIds.
  TWish Current;
  bool Reading = false;
  bool Held = false;
  // The context of the readings' posts back: they are dropped once it is gone.
  QObject Receiver;
  // One reading at a time: the machine's other core stays free for the window and a batch.
  // Declared last, so it is destroyed first and waits for a running reading before the
  // receiver goes.
  QThreadPool Pool;
};

}  // namespace mf
