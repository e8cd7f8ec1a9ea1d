#include "shell/RowPictures.h"

#include <QMetaObject>
#include <QPainter>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "component/FramePicture.h"

namespace mf {

namespace {

void RemoveRow(std::vector<uint64_t>& rowIds, uint64_t rowId) {
  rowIds.erase(std::remove(rowIds.begin(), rowIds.end(), rowId), rowIds.end());
}

// The frame centred in the row's box, the rest transparent, so every row's name starts at the
// same place whatever the shape of its picture.
QImage PictureInBox(const TFramePicture& frame) {
  const QImage shown(frame.Rgb.data(), frame.Width, frame.Height, frame.Width * 3, QImage::Format_RGB888);
  QImage box(RowPictureWidth, RowPictureHeight, QImage::Format_ARGB32_Premultiplied);
  box.fill(Qt::transparent);
  QPainter painter(&box);
  painter.drawImage((RowPictureWidth - frame.Width) / 2, (RowPictureHeight - frame.Height) / 2, shown);
  return box;
}

// The nice value is the thread's own on Linux: the pictures' thread gives way to the window's
// and to every other program, the pictures being the least urgent work there is.
void GiveWay() {
  constexpr int PicturesNice = 10;
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), PicturesNice);
}

}  // namespace

int64_t RowPictureTimeUs(int64_t startUs, int64_t endUs, int64_t durationUs) {
  startUs = std::max<int64_t>(startUs, 0);
  const int64_t end = endUs >= 0 ? endUs : durationUs;
  if (end <= startUs) return startUs;
  return startUs + (end - startUs) / 10;
}

TRowPictures::TRowPictures(TArrived arrived) : Arrived(std::move(arrived)) { Pool.setMaxThreadCount(1); }

TRowPictures::~TRowPictures() {
  Waiting.clear();
  Pool.clear();
}

void TRowPictures::Request(uint64_t rowId, const QString& file, int64_t timeUs) {
  Forget(rowId);
  const auto same = [&](const TWish& wish) { return wish.File == file && wish.TimeUs == timeUs; };
  if (Reading && same(Current)) {
    Current.RowIds.push_back(rowId);
    return;
  }
  const auto waiting = std::find_if(Waiting.begin(), Waiting.end(), same);
  if (waiting != Waiting.end())
    waiting->RowIds.push_back(rowId);
  else
    Waiting.push_back({file, timeUs, {rowId}});
  StartNext();
}

void TRowPictures::Forget(uint64_t rowId) {
  RemoveRow(Current.RowIds, rowId);
  for (TWish& wish : Waiting) RemoveRow(wish.RowIds, rowId);
  Waiting.erase(std::remove_if(Waiting.begin(), Waiting.end(), [](const TWish& wish) { return wish.RowIds.empty(); }),
                Waiting.end());
}

void TRowPictures::ForgetAll() {
  Current.RowIds.clear();
  Waiting.clear();
}

void TRowPictures::SetHeld(bool held) {
  Held = held;
  StartNext();
}

void TRowPictures::StartNext() {
  if (Reading || Held || Waiting.empty()) return;
  Current = std::move(Waiting.front());
  Waiting.pop_front();
  Reading = true;
  // The reading gets copies only; its answer is posted to the receiver and dropped with it.
  Pool.start([this, file = Current.File.toStdString(), timeUs = Current.TimeUs] {
    GiveWay();
    QImage picture;
    try {
      TFramePicture frame;
      std::string error;
      if (ReadFramePicture(file, timeUs, RowPictureWidth, RowPictureHeight, frame, error))
        picture = PictureInBox(frame);
    } catch (...) {
      // A row without its picture is all a failure costs; the list says nothing of it.
    }
    QMetaObject::invokeMethod(
        &Receiver, [this, picture] { Finished(picture); }, Qt::QueuedConnection);
  });
}

void TRowPictures::Finished(const QImage& picture) {
  Reading = false;
  const TWish done = std::move(Current);
  Current = {};
  // The receiver may run a new request, or remove rows, from inside Arrived.
  for (uint64_t rowId : done.RowIds) Arrived(rowId, done.File, done.TimeUs, picture);
  StartNext();
}

}  // namespace mf
