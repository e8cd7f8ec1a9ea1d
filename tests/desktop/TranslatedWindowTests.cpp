// The window in German, its longest language, on a real desktop: every caption, item, title
// and column header is shown whole, nothing cut off or elided.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTest>

#include "ShellFixture.h"
#include "profiles/Catalogue.h"
#include "shell/Translation.h"

namespace mf::test {
namespace {

QString Describe(const QWidget& widget) {
  return QString::fromLatin1(widget.metaObject()->className()) + QLatin1Char(' ') + widget.objectName();
}

// The width a combo box needs to show text whole, as the style draws its current item.
int ComboWidthFor(const QComboBox& combo, const QString& text) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = false;
  const QSize contents(combo.fontMetrics().horizontalAdvance(text), combo.fontMetrics().height());
  return combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &combo).width();
}

// The width a header section needs for its caption, as the header sizes a section to its contents.
int SectionWidthFor(const QHeaderView& header, int section) {
  QStyleOptionHeader option;
  option.initFrom(&header);
  option.section = section;
  option.text = header.model()->headerData(section, header.orientation()).toString();
  const QSize contents(header.fontMetrics().horizontalAdvance(option.text), header.fontMetrics().height());
  return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, contents, &header).width();
}

// Every shown caption of window: labels and buttons get at least the size they ask for, a
// group box the width its title needs, a combo box the width of its current item, a column
// the width of its header's caption.
void ExpectNothingCutOff(QWidget& window) {
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  int checked = 0;
  for (QWidget* widget : widgets) {
    if (!widget->isVisible() || widget->window() != &window) continue;
    SCOPED_TRACE(Describe(*widget).toStdString());
    const QSize size = widget->size();
    if (const auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
      ++checked;
      const QSize needed = label->wordWrap()
                               ? QSize(label->minimumSizeHint().width(), label->heightForWidth(size.width()))
                               : label->sizeHint();
      EXPECT_GE(size.width(), needed.width()) << label->text().toStdString();
      EXPECT_GE(size.height(), needed.height()) << label->text().toStdString();
    } else if (const auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty()) {
      ++checked;
      EXPECT_GE(size.width(), button->sizeHint().width()) << button->text().toStdString();
      EXPECT_GE(size.height(), button->minimumSizeHint().height()) << button->text().toStdString();
    } else if (const auto* group = qobject_cast<QGroupBox*>(widget)) {
      ++checked;
      EXPECT_GE(size.width(), group->minimumSizeHint().width()) << group->title().toStdString();
    } else if (const auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->count() > 0) {
      ++checked;
      EXPECT_GE(size.width(), ComboWidthFor(*combo, combo->currentText())) << combo->currentText().toStdString();
    } else if (const auto* header = qobject_cast<QHeaderView*>(widget);
               header && header->orientation() == Qt::Horizontal) {
      for (int section = 0; section < header->count(); ++section) {
        ++checked;
        EXPECT_GE(header->sectionSize(section), SectionWidthFor(*header, section))
            << header->model()->headerData(section, Qt::Horizontal).toString().toStdString();
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// Every item of a combo box is shown whole in its open list.
void ExpectEveryItemWhole(QComboBox& combo) {
  SCOPED_TRACE(Describe(combo).toStdString());
  combo.showPopup();
  QAbstractItemView* list = combo.view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  for (int item = 0; item < combo.count(); ++item) {
    const QModelIndex index = combo.model()->index(item, combo.modelColumn());
    const QRect shown = list->visualRect(index);
    // The text's room: the row inside the list's viewport, less the item's margins.
    const int needed = list->sizeHintForIndex(index).width();
    EXPECT_GE(std::min(shown.width(), list->viewport()->width()), needed) << combo.itemText(item).toStdString();
  }
  combo.hidePopup();
}

class TGermanWindowTest : public TShellTest {};

TEST_F(TGermanWindowTest, EveryCaptionOfTheGermanWindowsIsShownWhole) {
  const TTranslators german(QStringLiteral(MF_BIN_DIR), QLocale(QStringLiteral("de_DE")));
  ASSERT_EQ(german.Language, QStringLiteral("de"));
  TMainWindow& form = Start().Main();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.ButtonShowDetails.setChecked(true);
  // The profiles whose boxes say the most: the modern one's quality steps and size limits,
  // the size target's file sizes, and the list's first.
  for (const int profile : {ProfileIds::H264Everywhere, ProfileIds::Mp4FitFileSize, ProfileIds::IPhone}) {
    SCOPED_TRACE(profile);
    ChooseFormatRow(form, OutputFormatRowOfProfile(profile));
    QTest::qWait(50);
    ExpectNothingCutOff(form);
    for (QComboBox* combo : form.findChildren<QComboBox*>())
      if (combo->isVisible()) ExpectEveryItemWhole(*combo);
  }

  // A row's state word fits its cell, whichever it is.
  const int progress = SubItemProgress + 1;
  for (const char* word : {DoneCellWord, StoppedCellText, FailedCellText, UnreadableCellText})
    EXPECT_GE(form.FileList.columnWidth(progress), form.FileList.fontMetrics().horizontalAdvance(ListText(word)) + 10)
        << ListText(word).toStdString();

  // Whichever output format is chosen, its caption is shown whole.
  for (const TProfileRow& entry : OutputFormatTable) {
    ChooseFormatRow(form, OutputFormatRowOfProfile(entry.ProfileId));
    EXPECT_GE(form.ComboOutputFormat.width(),
              ComboWidthFor(form.ComboOutputFormat, form.ComboOutputFormat.currentText()))
        << form.ComboOutputFormat.currentText().toStdString();
  }

  TOptionsDialog& options = Options();
  options.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
  ExpectNothingCutOff(options);
  ExpectEveryItemWhole(options.ComboAudioTracks);
  options.hide();

  TAboutBox& about = Windows->About();
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  ExpectNothingCutOff(about);
  about.hide();

  TSourceFacts facts;
  facts.FileName = "clip.mp4";
  facts.DurationUs = 3'600'000'000;
  TPartEditor partEditor(&form, facts, TFilePart{});
  partEditor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&partEditor));
  ExpectNothingCutOff(partEditor);
}

}  // namespace
}  // namespace mf::test
