// fAdvPrint: the number boxes of the normal and template frames, the property check,
// emptying frames, the name checks, and the layout tabs and modes.
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "flyer/AdvPictureBox.h"
#include "flyer/AdvPictureList.h"
#include "flyer/fAdvPrint.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/register/IEstMast.h"
#include "property/search/cSQLUtilities.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Each pair is the number in the control names and the count of frames. The row index is the
// 1-based tab minus 2, as the first tab has no normal frames: tab 3 gives {4, 4}. Layout 9 counts
// the hidden company cell, so loops over it reach cells 0 to 8.
constexpr int kNormalLayouts[3][2] = {{2, 2}, {4, 4}, {9, 9}};
// Same pairs for the template frames, but indexed by the tab minus 1, since the first tab has a
// template page too.
constexpr int kTemplateLayouts[4][2] = {{1, 1}, {2, 2}, {4, 4}, {8, 8}};

// Turns a frame count into the 0-based template type that cAdvTemplate and the previews take: 1,
// 2, 4, 8 give 0, 1, 2, 3. Any other count also ends as 3.
int templateType(int frames) {
    return frames == 1 ? 0 : frames == 2 ? 1 : frames == 4 ? 2 : 3;
}

// The forbidden characters "|", "'" and "[" leave a number box at once, in either mode.
void stripBox(VbTextBox* box) { mShellKt::StripForbiddenChars(box, 0); }

bool isEnter(int keyCode) {
    return keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter || keyCode == 13;
}

} // namespace

VbTextBox* fAdvPrint::numberBox(int layout, int index) const {
    return ctl<VbTextBox>(QStringLiteral("txtBukken") + QString::number(layout), index);
}

bool fAdvPrint::templateMode() const {
    return ctl<QToolButton>(QStringLiteral("optAdvMode"), 1)->isChecked();
}

// Connects the controls of each frame to shared handlers, with layout and index captured by value.
// The controls are looked up by name and used without a null test, so they must exist before this
// runs.
void fAdvPrint::wireFrames() {
    for (const auto& [layout, frames] : kNormalLayouts) {
        const QString n = QString::number(layout);
        for (int k = 0; k < frames; ++k) {
            VbTextBox* box = numberBox(layout, k);
            auto* clear = ctl<QPushButton>(QStringLiteral("pbClear") + n, k);
            connect(box, &VbTextBox::KeyPress, this, [this, box](int& key) { numberBox_KeyPress(box, key); });
            // Emptying the text by hand has the same effect as the clear button: the Tag, name
            // check, picture lists and picture go with it.
            connect(box, &VbTextBox::Change, this, [this, box, layout, k] {
                stripBox(box);
                if (box->text().isEmpty())
                    ClearNormalFrame(layout, k);
            });
            // The check runs only while the clear button's Tag is empty, so a Tag set there lets
            // focus leave the box without a lookup. An empty box is passed over because
            // CheckFrameProperty would pull the focus back and the user could not leave it.
            connect(box, &VbTextBox::LostFocus, this, [this, box, clear] {
                if (VbControl::tag(clear).isEmpty() && !box->text().isEmpty())
                    CheckFrameProperty(box, ConfigSetting.BCodeMode);
            });
            connect(box, &VbTextBox::KeyDown, this, [this, box, layout, k](int& keyCode, int&) {
                if (isEnter(keyCode))
                    numberBox_Enter(box, layout, k);
            });
            connect(clear, &QPushButton::clicked, this, [this, layout, k] { ClearNormalFrame(layout, k); });
            for (int which = 1; which <= (layout == 9 ? 1 : 2); ++which) {
                const QString list = layout == 9 ? QStringLiteral("cboImageSelect9")
                                                 : QStringLiteral("cboImageSelect") + n + u'_' + QString::number(which);
                connect(ctl<VbComboBox>(list, k), &VbComboBox::Click, this,
                        [this, layout, k] { RedrawFramePicture(k, layout); });
            }
            AdvPictureBox* picture = pictureBox(layout, k);
            connect(picture, &AdvPictureBox::Click, this, [this, layout, k] { picGazou_Click(layout, k); });
            connect(box, &VbTextBox::GotFocus, this, [this, layout, k] { picGazou_Click(layout, k); });
            connect(picture, &AdvPictureBox::DblClick, this, [this, box] { pbPrevEx_Click(box); });
            // ALLVALUE marks a change made by chkAllBukken_Click, which must not recompute the
            // common check box halfway through its loop. The layouts 2, 4 and 9 become the layout
            // numbers 1, 2 and 3.
            connect(ctl<VbCheckBox>(QStringLiteral("chkBukken") + n, k), &VbCheckBox::Click, this, [this, layout, k] {
                if (VbControl::tag(ctl(QStringLiteral("chkBukken") + QString::number(layout), k)) != u"ALLVALUE")
                    RefreshAllBukkenCheck(layout == 2 ? 1 : layout == 4 ? 2 : 3);
            });
        }
    }
    for (const auto& [type, frames] : kTemplateLayouts) {
        const QString n = QString::number(type);
        for (int k = 0; k < frames; ++k) {
            auto* box = ctl<VbTextBox>(QStringLiteral("txtBukkenEx") + n, k);
            connect(box, &VbTextBox::KeyPress, this, [this, box](int& key) { numberBox_KeyPress(box, key); });
            connect(box, &VbTextBox::Change, this, [this, box, type, k] {
                stripBox(box);
                if (box->text().isEmpty())
                    ClearTemplateFrame(type, k);
            });
            connect(box, &VbTextBox::LostFocus, this, [this, box, type, k] {
                if (VbControl::tag(ctl(QStringLiteral("pbClearEx") + QString::number(type), k)).isEmpty() &&
                    !box->text().isEmpty())
                    CheckFrameProperty(box, ConfigSetting.BCodeMode);
            });
            connect(box, &VbTextBox::KeyDown, this, [this, box, type, k](int& keyCode, int&) {
                if (!isEnter(keyCode) || CheckFrameProperty(box, ConfigSetting.BCodeMode))
                    return;
                // The focus wraps within the layout: with 8 frames, frame 7 goes on to frame 0. A
                // single frame has no next one and keeps the focus.
                if (type > 1)
                    ctl<VbTextBox>(QStringLiteral("txtBukkenEx") + QString::number(type), (k + 1) % type)->setFocus();
                DrawTemplatePreview(templateType(type), true, k);
            });
            connect(box, &VbTextBox::GotFocus, this, [this, type, k] { frSelectEx_Click(templateType(type), k); });
            connect(ctl<QPushButton>(QStringLiteral("pbClearEx") + n, k), &QPushButton::clicked, this,
                    [this, type, k] { ClearTemplateFrame(type, k); });
            connect(ctl<QPushButton>(QStringLiteral("pbPrevEx") + n, k), &QPushButton::clicked, this,
                    [this, box] { pbPrevEx_Click(box); });
        }
    }
    auto* all = ctl<VbCheckBox>(QStringLiteral("chkAllBukken"));
    connect(all, &VbCheckBox::Click, this, [this] { chkAllBukken_Click(); });
    connect(ctl<VbCheckBox>(QStringLiteral("chkAddress2")), &VbCheckBox::Click, this, [this] {
        m_hideAddress2[static_cast<size_t>(m_tabs->currentIndex())] = ctl<VbCheckBox>(QStringLiteral("chkAddress2"))->value();
    });
}

// ---- number boxes ----

void fAdvPrint::numberBox_KeyPress(VbTextBox* box, int& keyAscii) {
    // Codes may hold more than digits, so only number entry is filtered. Setting keyAscii to 0
    // drops the key.
    if (ConfigSetting.BCodeMode == 1)
        return;
    if (keyAscii >= '0' && keyAscii <= '9') {
        if (box->text().size() >= 10)
            keyAscii = 0;
        return;
    }
    // Backspace (8), Tab (9) and Enter (13) pass, as they edit or leave the box.
    if (keyAscii != 8 && keyAscii != 9 && keyAscii != 13)
        keyAscii = 0;
}

void fAdvPrint::numberBox_Enter(VbTextBox* box, int layout, int index) {
    if (CheckFrameProperty(box, ConfigSetting.BCodeMode))
        return;
    // The next frame, going round: on layout 4, frame 3 leads to 0; on layout 9, frame 7 leads to
    // 0 and cell 8 is skipped.
    int next = 0;
    if (layout == 2)
        next = 1 - index;
    else if (layout == 4)
        next = (index + 1) % 4;
    else
        next = index < 7 ? index + 1 : 0;   // the company cell is never reached
    numberBox(layout, next)->setFocus();
}

// Checks in order: empty text, the row lookup, then the kind against the current category. The Tag
// and the frame's contents are written only after all of them pass. Callers move the focus on or
// redraw only when this returns false.
bool fAdvPrint::CheckFrameProperty(VbTextBox* box, int mode) {
    if (box->text().isEmpty()) {
        box->setFocus();
        return true;
    }
    WaitPointer wait;
    QString condition;
    QVariantList values;
    if (mode == 0) {
        // The text is rewritten as a plain number, so "0012" is looked up as 12. selectListRow
        // later compares this text with the list cells, where leading zeros would match no row.
        box->setText(VbFormat::Str(VbConvert::Val(box->text())));
        condition = QStringLiteral(" WHERE 物件番号=?");
        values << VbConvert::Val(box->text());
    } else {
        // The code is placed in the SQL as quoted text, so values stays empty in this mode.
        condition = QStringLiteral(" WHERE 物件コード=") + ldb::sqltext::quoteText(box->text());
    }
    const QString key = mode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const cSQLUtilities queries;
    ldb::Recordset rs;
    // The first query that returns a row wins, so std1 is asked only when std0 has nothing. If
    // both are empty, rs is still at its end and the test below refuses the entry.
    for (const char* base : {"std0", "std1"}) {
        rs = db.openRecordset(queries.GetQueryCollection(QString::fromLatin1(base)) + condition,
                              ldb::RecordsetKind::Snapshot, 0, values);
        if (!rs.eof())
            break;
    }
    // Emptying the text raises Change, which clears the whole frame, so a property accepted there
    // earlier does not stay recorded behind a refused entry. The text is already empty when
    // selectListRow gets it, so normally no row matches and the current row is selected again.
    const auto refuse = [&](const QString& text) {
        MsgBox::show(text, MsgBox::vbCritical, QStringLiteral("物件情報読込み"), this);
        box->setText(QString());
        box->setFocus();
        selectListRow(key, box->text());
        return true;
    };
    if (rs.eof())
        return refuse(key + QStringLiteral("が違います！！"));
    const int kind = static_cast<int>(VbConvert::Val(rs.field(QStringLiteral("種別")).text()));
    const qint64 number = static_cast<qint64>(VbConvert::Val(rs.field(QStringLiteral("物件番号")).text()));
    QString refusal;
    if (m_currentSyubetu == 0 && kind > 0)
        refusal = QStringLiteral("この物件は居住用ではありません！！ 居住用物件を選択してください");
    else if (m_currentSyubetu == 1 && kind < 1)
        refusal = QStringLiteral("この物件は事業用ではありません！！ 事業用物件を選択してください");
    // Tested last so that it replaces the category message: kind 2 on the 居住用 screen first gets
    // the "not 居住用" text, then this one.
    if (kind < 0 || kind > 1)
        refusal = QStringLiteral("「種別」データが異常です！！");
    if (!refusal.isEmpty())
        return refuse(refusal);
    // Kind 0 and number 1234 give "0,1234"; pbPrevEx_Click reads the number back as the item after
    // the comma.
    box->setTag(QString::number(kind) + u',' + QString::number(number));
    const QString name = box->objectName();
    if (name.startsWith(QStringLiteral("txtBukkenEx"))) {
        // "txtBukkenEx" has 11 characters, so "txtBukkenEx8(3)" gives 8 frames and index 3. The
        // normal names have a prefix of 9: "txtBukken4(2)" gives layout 4, index 2. This works
        // only while the layout is a single digit.
        const int frames = name.mid(11, 1).toInt();
        const int index = name.section(u'(', 1).chopped(1).toInt();
        m_advTemplate.SetDataByRecordset(templateType(frames), index, rs);
    } else {
        const int layout = name.mid(9, 1).toInt();
        ShowFramePicture(layout, name.section(u'(', 1).chopped(1).toInt());
    }
    selectListRow(key, box->text());
    return false;
}

// Selects the first row whose cell equals the value, ignoring case; row 0 is the header. Without a
// match or without the column, the remembered row is selected again. It is tested against Rows()
// because a reload may have left fewer rows.
void fAdvPrint::selectListRow(const QString& column, const QString& value) {
    FlexGrid* grid = m_grid;
    if (grid == nullptr)
        return;
    const int col = grid->ColIndex(column);
    if (col >= 0) {
        for (int row = 1; row < grid->Rows(); ++row) {
            if (grid->TextMatrix(row, col).compare(value, Qt::CaseInsensitive) == 0) {
                m_currentListRow = row;
                break;
            }
        }
    }
    if (grid->Rows() > 1 && m_currentListRow < grid->Rows()) {
        // Using the leftmost visible column keeps the list from scrolling sideways.
        grid->Select(m_currentListRow, grid->LeftCol(), m_currentListRow, grid->LeftCol());
        grid->ShowCell(m_currentListRow, grid->LeftCol());
    }
}

// ---- emptying frames ----

void fAdvPrint::ClearNormalFrame(int layout, int index) {
    const QString n = QString::number(layout);
    VbTextBox* box = numberBox(layout, index);
    box->setText(QString());
    box->setTag(QString());
    ctl<VbCheckBox>(QStringLiteral("chkBukken") + n, index)->setValue(0);
    if (layout == 9) {
        AdvPictureList::FillStandardPictureList(ctl<VbComboBox>(QStringLiteral("cboImageSelect9"), index), 1);
    } else {
        AdvPictureList::FillStandardPictureList(ctl<VbComboBox>(QStringLiteral("cboImageSelect") + n + QStringLiteral("_1"), index), 1);
        AdvPictureList::FillStandardPictureList(ctl<VbComboBox>(QStringLiteral("cboImageSelect") + n + QStringLiteral("_2"), index),
                                                layout == 4 ? AdvPictureList::kNoPicture : 4);
    }
    ClearFramePicture(layout, index);
}

// When the user deletes the text, the box is already empty on entry, and only the Tag still shows
// that the frame held a property.
void fAdvPrint::ClearTemplateFrame(int type, int index) {
    auto* box = ctl<VbTextBox>(QStringLiteral("txtBukkenEx") + QString::number(type), index);
    // An empty frame cleared again draws nothing.
    const bool held = !box->text().isEmpty() || !box->tag().isEmpty();
    {
        // Without the blocker, Change would call this method again while the Tag is still set, and
        // the preview would be drawn twice.
        const QSignalBlocker quiet(box);
        box->setText(QString());
    }
    box->setTag(QString());
    m_advTemplate.ClearBukkenData(templateType(type), index);
    if (held && m_templateEventsEnabled)
        DrawTemplatePreview(templateType(type), true, index);
}

// Clears only the layout and mode on display; the frames of the other tabs keep their properties.
void fAdvPrint::pbAllClear_Click() {
    const int tab = m_tabs->currentIndex() + 1;
    if (templateMode()) {
        const auto& [type, frames] = kTemplateLayouts[tab - 1];
        // Drawing is off during the loop, so eight frames do not cause eight redraws. It must be
        // on again before frSelectEx_Click, which shows the emptied page with its selected frame.
        m_templateEventsEnabled = false;
        for (int k = 0; k < frames; ++k)
            ClearTemplateFrame(type, k);
        m_templateEventsEnabled = true;
        frSelectEx_Click(tab - 1, m_templateSelected[static_cast<size_t>(tab - 1)]);
        return;
    }
    // The first tab has no normal frames, and tab - 2 would index before the start of
    // kNormalLayouts.
    if (tab < 2)
        return;
    const auto& [layout, frames] = kNormalLayouts[tab - 2];
    for (int k = 0; k < frames; ++k)
        ClearNormalFrame(layout, k);
}

// ---- name checks ----

void fAdvPrint::RefreshAllBukkenCheck(int layoutNumber) {
    auto* all = ctl<VbCheckBox>(QStringLiteral("chkAllBukken"));
    // SOLVALUE makes chkAllBukken_Click ignore the setValue below; otherwise the computed state
    // would be copied back into the frames.
    all->setTag(QStringLiteral("SOLVALUE"));
    int v = 0;
    if (layoutNumber >= 1 && layoutNumber <= 3) {
        const auto& [layout, frames] = kNormalLayouts[layoutNumber - 1];
        const QString name = QStringLiteral("chkBukken") + QString::number(layout);
        v = ctl<VbCheckBox>(name, 0)->value();
        for (int k = 1; k < frames; ++k) {
            auto* check = ctl<VbCheckBox>(name, k);
            if (layout == 9 && !check->isEnabled())
                continue;
            if (check->value() != v) {
                v = 2;
                break;
            }
        }
    }
    all->setValue(v);
    all->setTag(QString());
    // Needed here because chkAllBukken_Click returned early on the Tag and did not do it.
    ApplyAddress2Option();
}

void fAdvPrint::chkAllBukken_Click() {
    auto* all = ctl<VbCheckBox>(QStringLiteral("chkAllBukken"));
    if (all->tag() == u"SOLVALUE")
        return;
    const int tab = m_tabs->currentIndex() + 1;
    if (tab >= 2) {
        const auto& [layout, frames] = kNormalLayouts[tab - 2];
        const QString name = QStringLiteral("chkBukken") + QString::number(layout);
        for (int k = 0; k < frames; ++k) {
            auto* check = ctl<VbCheckBox>(name, k);
            if (layout == 9 && !check->isEnabled())
                continue;
            // Without this Tag the first changed box would refresh chkAllBukken to the mixed state
            // 2, and the next turn of the loop, which reads all->value() afresh, would pass that 2
            // on to the other boxes.
            check->setTag(QStringLiteral("ALLVALUE"));
            check->setValue(all->value());
            check->setTag(QString());
        }
    }
    ApplyAddress2Option();
}

void fAdvPrint::ApplyAddress2Option() {
    auto* all = ctl<VbCheckBox>(QStringLiteral("chkAllBukken"));
    auto* address2 = ctl<VbCheckBox>(QStringLiteral("chkAddress2"));
    // The mixed state 2 counts as on, since some frame still has its check set. At 0 the tab's
    // stored choice is erased too, so switching the checks on again starts from 0.
    if (all->value() != 0) {
        address2->setValue(m_hideAddress2[static_cast<size_t>(m_tabs->currentIndex())]);
        address2->setEnabled(true);
    } else {
        address2->setValue(0);
        address2->setEnabled(false);
        m_hideAddress2[static_cast<size_t>(m_tabs->currentIndex())] = 0;
    }
}

// ---- tabs and modes ----

void fAdvPrint::TabStrip1_Click(int tab) {
    auto* normal = ctl<QToolButton>(QStringLiteral("optAdvMode"), 0);
    auto* templates = ctl<QToolButton>(QStringLiteral("optAdvMode"), 1);
    if (tab == 1) {
        normal->hide();
        if (!templates->isChecked())
            templates->setChecked(true);
    } else {
        normal->show();
    }
    if (m_tabs->currentIndex() != tab - 1) {
        // Keeps the tab bar from reporting this change as another tab click.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(tab - 1);
    }
    // Pages 0 to 3 are the normal layouts and 4 to 7 the template ones: tab 3 shows page 2 or page
    // 6.
    m_pages->setCurrentIndex(templateMode() ? 4 + tab - 1 : tab - 1);
    // Must follow the tab change, because ApplyAddress2Option picks the stored choice by the
    // current tab index.
    RefreshAllBukkenCheck(tab - 1);
}

void fAdvPrint::optAdvMode_Click(int index) {
    const int tab = m_tabs->currentIndex() + 1;
    m_pages->setCurrentIndex(index == 1 ? 4 + tab - 1 : tab - 1);
    // These controls serve normal frames only. Array members are found by their full name, index
    // included.
    for (const char* name : {"chkAllBukken", "chkAddress2", "chkPrintDateDisp", "pbCommand(2)", "pbCommand(4)", "frTitle", "Label4"})
        if (QWidget* w = ctl(QString::fromLatin1(name)))
            w->setVisible(index == 0);
}

// ---- the property of a template frame ----

void fAdvPrint::pbPrevEx_Click(VbTextBox* box) {
    // The number comes from the Tag, not from the text, which may be a code or an entry not yet
    // accepted. Without a recorded property nothing opens.
    const QString number = mShellKt::GetCommaItem(box->tag(), 1);
    if (VbString::Trim(box->text()).isEmpty() || number.isEmpty())
        return;
    QWidget* shown = nullptr;
    {
        WaitPointer wait;
        // Disabled so that no further click or key acts on this screen while the window opens. If
        // none comes back, the screen is enabled again and stays visible.
        setEnabled(false);
        shown = IEstMast::ShowSingle(number.toInt(), true, this);
        setEnabled(true);
    }
    // The property window shows this screen again when it closes.
    if (shown)
        hide();
}
