// The editing panels of the tool pane: resize, trim and rotate, with their spin boxes,
// their undo and redo buttons and the selection frame they share with the watermark.
#include "image/viewer/dImageViewEx.h"
#include "platform/controls/MouseInput.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/dialogs/cChooseColor.h"
#include "core/log/ErrorInfo.h"
#include "core/dialogs/dFontSet.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/input/cSpinBox.h"
#include "image/cImagingHelper.h"
#include "image/viewer/dImageViewExStrip.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/controls/WrappingCaption.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/ImageWorkspace.h"
#include "platform/image/PictureEdit.h"
#include "platform/vb/AppError.h"

namespace {

// Every Execute method in this file shows this text and returns false when HasImage() is false,
// before it touches the picture or the undo state.
const QString kNoEditImage = QStringLiteral("編集可能な画像が読み込まれていません。");

// Whole numbers: the nearest integer, halves to the even neighbour.
int whole(double v) { return int(std::nearbyint(v)); }

QString sizeText(int w, int h) { return QString::number(w) + QStringLiteral(" × ") + QString::number(h); }

void errorBox(const QString& text, const QString& title) {
    MsgBox::show(text, MsgBox::vbOKOnly | MsgBox::vbCritical, title);
}

// A double-click on the colour swatch.
class SwatchClicks : public QObject {
public:
    SwatchClicks(QObject* parent, std::function<void()> run) : QObject(parent), m_run(std::move(run)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (ClickWatch::isDblClick(watched, event)) {
            // Returning true swallows the double-click after the callback has run, so the watched
            // widget does not handle it again. Events that are not a double-click pass through
            // unchanged.
            m_run();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_run;
};

// Red sits in the low byte, green in the next and blue in the third. 33023 unpacks to red 255,
// green 128, blue 0, and toVbColor packs these back as 255 + 128 * 256. Bits above the third byte
// are masked away, so the resulting colour is opaque.
QColor fromVbColor(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
qint32 toVbColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The per-slot check boxes of an automatic-processing panel: one group each for the sheet, floor
// plans, photos and map; a box is named chkGazou(nameBase + slot) and stored at its slot.
void addSlotGroups(QVBoxLayout* layout, QVector<QCheckBox*>& slotBoxes, int nameBase) {
    // The vector starts as kSlots null pointers, and slots without a box (3 and 10) stay null. The
    // helpers below therefore test for null before they use an entry. kSlots has to be greater
    // than 28, because slot 28 is written further down.
    slotBoxes.fill(nullptr, cImageProperty::kSlots);
    auto group = [&](const QString& caption, const QList<std::pair<int, QString>>& boxes) {
        auto* box = new QGroupBox(caption);
        auto* grid = new QGridLayout(box);
        int i = 0;
        for (const auto& [slot, text] : boxes) {
            auto* check = new QCheckBox(text);
            // nameBase keeps the two automatic panels apart: slot 4 is chkGazou(4) on the resize
            // panel, built with base 0, and chkGazou(104) on the watermark panel, built with base
            // 100. The vector index is the bare slot in both cases.
            check->setObjectName(QStringLiteral("chkGazou(%1)").arg(nameBase + slot));
            grid->addWidget(check, i / 2, i % 2);
            slotBoxes[slot] = check;
            ++i;
        }
        layout->addWidget(box);
    };
    group(QStringLiteral("原紙"), {{0, QStringLiteral("原紙")}});
    group(QStringLiteral("間取"), {{1, QStringLiteral("間取1")}, {2, QStringLiteral("間取2")}, {11, QStringLiteral("間取3")},
                                 {12, QStringLiteral("間取4")}});
    // Photo numbers do not map to slots in one run, because 9, 11 and 12 belong to the map and two
    // floor plans. Photos 1 to 5 take slots 4 to 8, photos 6 to 20 take slots 13 to 27, and
    // everything from photo 21 on shares slot 28.
    QList<std::pair<int, QString>> photos;
    for (int n = 1; n <= 5; ++n)
        photos.append({n + 3, QStringLiteral("写真%1").arg(n)});
    for (int n = 6; n <= 20; ++n)
        photos.append({n + 7, QStringLiteral("写真%1").arg(n)});
    photos.append({28, QStringLiteral("写真21以降")});
    group(QStringLiteral("写真"), photos);
    group(QStringLiteral("地図"), {{9, QStringLiteral("地図")}});
}

// The values array is indexed by slot, not by the order of the boxes on screen, so it needs an
// entry for every slot that has a box.
void showSlots(const QVector<QCheckBox*>& slotBoxes, const bool* values) {
    for (int n = 0; n < slotBoxes.size(); ++n)
        if (slotBoxes[n] != nullptr)
            slotBoxes[n]->setChecked(values[n]);
}

// Slots without a box keep the value they already had in the array, so a settings round trip
// through showSlots and storeSlots does not clear them.
void storeSlots(const QVector<QCheckBox*>& slotBoxes, bool* values) {
    for (int n = 0; n < slotBoxes.size(); ++n)
        if (slotBoxes[n] != nullptr)
            values[n] = slotBoxes[n]->isChecked();
}

// Whether the picture at an image index has its slot ticked; indexes past 28 share the last slot.
bool slotTicked(const QVector<QCheckBox*>& slotBoxes, int imageIndex) {
    // Index 35 is looked up as slot 28, index 3 finds a null entry and gives false, and a negative
    // index fails the range test and gives false as well.
    const int slot = std::min(imageIndex, 28);
    return slot >= 0 && slot < slotBoxes.size() && slotBoxes[slot] != nullptr && slotBoxes[slot]->isChecked();
}

// The "before / after" size rows under the resize and trim panels.
void addSizeRows(QVBoxLayout* layout, QLabel* source, QLabel* result) {
    auto* sizes = new QGridLayout;
    sizes->addWidget(new QLabel(QStringLiteral("元のサイズ　：")), 0, 0);
    sizes->addWidget(source, 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("新しいサイズ：")), 1, 0);
    sizes->addWidget(result, 1, 1);
    layout->addLayout(sizes);
}

// The checked one of the nine anchor buttons, or -1.
int checkedAnchor(const QVector<QRadioButton*>& anchors) {
    // The anchor buttons belong to one exclusive group, so at most one is checked. The -1 result
    // covers the state before any has been chosen, and callers have to test for it before they use
    // it as an index.
    int anchor = -1;
    for (int i = 0; i < anchors.size(); ++i)
        if (anchors[i]->isChecked())
            anchor = i;
    return anchor;
}

} // namespace

// ---- building ----

cSpinBox* dImageViewEx::makeSpin(QWidget* parent, QLayout* layout, const QString& name, const QString& timers,
                                double min, double max, double step, const QString& format) {
    // The text box and the up/down buttons live in this holder widget, which is what goes into the
    // layout. The cSpinBox and its two timers are children of the viewer instead, and the spin box
    // drives the widgets it is handed here. Callers keep the returned pointer but do not delete
    // it.
    auto* holder = new QWidget(parent);
    auto* l = new QHBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* text = new VbTextBox(QStringLiteral("txt") + name, holder);
    text->setAlignment(Qt::AlignRight);
    text->setFixedWidth(64);
    auto* upDown = new UpDownButtons(QStringLiteral("up") + name, holder);
    upDown->setFixedSize(16, text->sizeHint().height());
    auto* t1 = new QTimer(this);
    // The timers get their own name argument because it can differ from that of the text box: the
    // angle box is txtRotateAngle, while its timers are tmrAnyRotate1 and tmrAnyRotate2.
    t1->setObjectName(QStringLiteral("tmr") + timers + u'1');
    auto* t2 = new QTimer(this);
    t2->setObjectName(QStringLiteral("tmr") + timers + u'2');
    l->addWidget(text);
    l->addWidget(upDown);
    l->addStretch();
    auto* spin = new cSpinBox(this);
    spin->setSourceTextBox(text);
    spin->setSourceUpDown(upDown);
    spin->setSourceTimer1(t1);
    spin->setSourceTimer2(t2);
    spin->setInterval1(200);
    spin->setInterval2(20);
    spin->setIncrement(step);
    spin->setFormatNumeric(format);
    spin->setMin(min);
    spin->setMax(max);
    spin->setValue(0);
    layout->addWidget(holder);
    return spin;
}

// The frame must already have a QVBoxLayout, as the result of the cast is used at once. The index
// goes into the object names alone; the position in m_undoButtons and m_redoButtons follows the
// order in which the panels are built.
void dImageViewEx::addUndoRedo(QWidget* frame, int index) {
    auto* row = new QHBoxLayout;
    auto* undo = new QToolButton;
    undo->setObjectName(QStringLiteral("pbUndo(%1)").arg(index));
    undo->setText(QStringLiteral("元に戻す"));
    undo->setToolTip(QStringLiteral("元に戻す"));
    auto* redo = new QToolButton;
    redo->setObjectName(QStringLiteral("pbRedo(%1)").arg(index));
    redo->setText(QStringLiteral("やり直し"));
    redo->setToolTip(QStringLiteral("やり直し"));
    row->addWidget(undo);
    row->addWidget(redo);
    row->addStretch();
    qobject_cast<QVBoxLayout*>(frame->layout())->addLayout(row);
    m_undoButtons << undo;
    m_redoButtons << redo;
    connect(undo, &QToolButton::clicked, this, [this, undo] {
        // The button is disabled before the command runs, so further clicks do nothing until some
        // other code enables it again.
        undo->setEnabled(false);
        ToolbarCommand(QStringLiteral("ID_Image_Undo"));
    });
    connect(redo, &QToolButton::clicked, this, [this, redo] {
        redo->setEnabled(false);
        ToolbarCommand(QStringLiteral("ID_Image_Redo"));
    });
}

void dImageViewEx::buildResizePanel(QWidget* frame) {
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    addUndoRedo(frame, 0);
    // Radio buttons under one parent exclude each other by default. Separate button groups let the
    // aspect choice and the size choice below each keep their own checked button on the same
    // panel.
    auto* aspect = new QButtonGroup(this);
    const QString aspects[2] = {QStringLiteral("次のサイズに画像を収める"), QStringLiteral("次のサイズに画像を合わせる（変形）")};
    for (int i = 0; i < 2; ++i) {
        m_aspect[i] = wrappingOption(QStringLiteral("optAspectResize(%1)").arg(i), aspects[i]);
        aspect->addButton(m_aspect[i], i);
        layout->addWidget(m_aspect[i]);
        // The clicked signal comes from the user and not from setChecked(), so loading settings
        // does not run this handler. showToolSettings() refreshes the panel itself.
        connect(m_aspect[i], &QRadioButton::clicked, this, [this] { ShowResizeSize(); });
        if (i == 0) {
            m_notResize = wrappingCheck(QStringLiteral("chkNotResize"), QStringLiteral("指定サイズ以下の画像はリサイズを行わない"));
            layout->addWidget(m_notResize);
        }
    }
    auto* select = new QButtonGroup(this);
    const QString selects[3] = {QStringLiteral("定型サイズ"), QStringLiteral("指定サイズ"), QStringLiteral("倍率")};
    for (int i = 0; i < 3; ++i) {
        m_select[i] = new QRadioButton(selects[i]);
        m_select[i]->setObjectName(QStringLiteral("optSelectResize(%1)").arg(i));
        select->addButton(m_select[i], i);
        layout->addWidget(m_select[i]);
        connect(m_select[i], &QRadioButton::clicked, this, [this, i] { selectResizeClicked(i); });
        if (i == 0) {
            m_fixedSize = new QComboBox;
            m_fixedSize->setObjectName(QStringLiteral("cobFixedSize"));
            m_fixedSize->addItems(cImageProperty::FixedSizeTexts());
            layout->addWidget(m_fixedSize);
            connect(m_fixedSize, &QComboBox::activated, this, [this] { ShowResizeSize(); });
        } else if (i == 1) {
            layout->addWidget(new QLabel(QStringLiteral("横幅")));
            oSpecWidth = makeSpin(frame, layout, QStringLiteral("SpecWidth"), QStringLiteral("SpecWidth"), 0, 4096, 1,
                                  QStringLiteral("0"));
            layout->addWidget(new QLabel(QStringLiteral("縦幅")));
            oSpecHeight = makeSpin(frame, layout, QStringLiteral("SpecHeight"), QStringLiteral("SpecHeight"), 0, 4096, 1,
                                   QStringLiteral("0"));
        } else {
            oRatioSize = makeSpin(frame, layout, QStringLiteral("RatioSize"), QStringLiteral("RatioSize"), 0.1, 5, 0.1,
                                  QStringLiteral("0.0"));
        }
    }
    // The connections are made after all three boxes exist, since the list reads their pointers. A
    // later change in any of them recalculates the displayed result.
    for (cSpinBox* s : {oSpecWidth, oSpecHeight, oRatioSize})
        connect(s, &cSpinBox::Change, this, [this] { ShowResizeSize(); });
    m_sourceResize = wrappingCheck(QStringLiteral("chkSourceResize"), QStringLiteral("実行前の元イメージから常にリサイズ"));
    layout->addWidget(m_sourceResize);
    // This box decides which picture the resize starts from, so both the source row and the result
    // row change with it. With a base of 1600 × 1200 and a current picture of 800 × 600, ticking
    // it makes the source row show 1600 × 1200.
    connect(m_sourceResize, &QCheckBox::clicked, this, [this] {
        ShowSourceSize();
        ShowResizeSize();
    });
    m_sourceSize[0] = new QLabel;
    m_sourceSize[0]->setObjectName(QStringLiteral("labSourceSize(0)"));
    m_resizeSize = new QLabel;
    m_resizeSize->setObjectName(QStringLiteral("labResizeSize"));
    addSizeRows(layout, m_sourceSize[0], m_resizeSize);
    auto* exec = new QPushButton(QStringLiteral("リサイズ実行"));
    exec->setObjectName(QStringLiteral("pbResizeExec"));
    layout->addWidget(exec);
    connect(exec, &QPushButton::clicked, this, &dImageViewEx::resizeCommand);
    // m_autoResize is not created in this method, so it has to exist before the panel is built.
    layout->addWidget(m_autoResize);
}

void dImageViewEx::buildTrimPanel(QWidget* frame) {
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    addUndoRedo(frame, 1);
    auto* mouse = new QButtonGroup(this);
    auto* mouseRow = new QHBoxLayout;
    const QString tips[2] = {QStringLiteral("画像をドラッグ移動できます"), QStringLiteral("トリミングする領域を指定します")};
    const QString captions[2] = {QStringLiteral("移動"), QStringLiteral("領域")};
    for (int i = 0; i < 2; ++i) {
        m_trimMouse[i] = new QToolButton;
        m_trimMouse[i]->setObjectName(QStringLiteral("rbtnTrimMouse(%1)").arg(i));
        m_trimMouse[i]->setText(captions[i]);
        m_trimMouse[i]->setToolTip(tips[i]);
        m_trimMouse[i]->setCheckable(true);
        mouse->addButton(m_trimMouse[i], i);
        mouseRow->addWidget(m_trimMouse[i]);
        connect(m_trimMouse[i], &QToolButton::clicked, this, [this, i] {
            // Just the third argument depends on the button: true for moving the picture, false
            // for drawing an area. The selecting and locked states are read back and passed on, so
            // that switching the mouse mode does not alter them.
            m_ws->setSelectMode(m_ws->isSelecting(), m_ws->isSelectionLocked(), i == 0);
        });
    }
    mouseRow->addStretch();
    layout->addLayout(mouseRow);
    // fromUtf8() below expects these narrow literals to be stored as UTF-8, so the file has to be
    // compiled with that execution character set.
    const std::pair<const char*, const char*> margins[4] = {
        {"上", "UpTrim"}, {"左", "LeftTrim"}, {"下", "DownTrim"}, {"右", "RightTrim"}};
    cSpinBox** boxes[4] = {&oTrimUp, &oTrimLeft, &oTrimDown, &oTrimRight};
    for (int i = 0; i < 4; ++i) {
        layout->addWidget(new QLabel(QString::fromUtf8(margins[i].first)));
        *boxes[i] = makeSpin(frame, layout, QString::fromLatin1(margins[i].second),
                             QString::fromLatin1(margins[i].second), 0, 4096, 1, QStringLiteral("0"));
    }
    // The numbers follow trimMarginChanged(): left 0, up 1, right 2, down 3. That is a different
    // order from the table above, which gives the order on screen, so the loop index cannot be
    // used here.
    connect(oTrimLeft, &cSpinBox::Change, this, [this] { trimMarginChanged(0); });
    connect(oTrimUp, &cSpinBox::Change, this, [this] { trimMarginChanged(1); });
    connect(oTrimRight, &cSpinBox::Change, this, [this] { trimMarginChanged(2); });
    connect(oTrimDown, &cSpinBox::Change, this, [this] { trimMarginChanged(3); });
    m_sourceSize[1] = new QLabel;
    m_sourceSize[1]->setObjectName(QStringLiteral("labSourceSize(1)"));
    m_trimSize = new QLabel;
    m_trimSize->setObjectName(QStringLiteral("labTrimSize"));
    addSizeRows(layout, m_sourceSize[1], m_trimSize);
    auto* exec = new QPushButton(QStringLiteral("トリミング実行"));
    exec->setObjectName(QStringLiteral("pbTrimExec"));
    layout->addWidget(exec);
    connect(exec, &QPushButton::clicked, this, &dImageViewEx::trimCommand);
}

void dImageViewEx::buildRotatePanel(QWidget* frame) {
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    auto* operators = new QWidget;
    operators->setObjectName(QStringLiteral("pnRotateOperator"));
    operators->setLayout(new QVBoxLayout);
    operators->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(operators);
    auto* turns = new QGroupBox;
    turns->setObjectName(QStringLiteral("frRoate"));
    auto* turnLayout = new QGridLayout(turns);
    const QString captions[4] = {QStringLiteral("左90度回転"), QStringLiteral("右90度回転"), QStringLiteral("左右反転"),
                                 QStringLiteral("上下反転")};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(captions[i]);
        b->setObjectName(QStringLiteral("pbRotateExec(%1)").arg(i));
        turnLayout->addWidget(b, i / 2, i % 2);
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (ToolState != ToolRotate)
                return;
            StartBusy(m_strips[3]);
            // The button index is the kind that ExecuteRotate() expects: 0 and 1 are the left and
            // right quarter turns, 2 swaps left and right, 3 swaps top and bottom. Reordering the
            // captions means changing that method too.
            const bool ok = ExecuteRotate(i);
            // A failed operation must not hide earlier edits, so the flag falls back to
            // HasUnsavedChanges() when ok is false. The resize, trim and free rotation commands
            // follow the same rule.
            IsModified = ok || HasUnsavedChanges();
            EndBusy(m_strips[3]);
        });
    }
    layout->addWidget(turns);
    auto* any = new QGroupBox(QStringLiteral("任意回転"));
    any->setObjectName(QStringLiteral("frRotateAny"));
    auto* anyLayout = new QVBoxLayout(any);
    anyLayout->addWidget(new QLabel(QStringLiteral("角度")));
    oRotateAngle = makeSpin(any, anyLayout, QStringLiteral("RotateAngle"), QStringLiteral("AnyRotate"), -360, 360, 0.1,
                            QStringLiteral("0.0"));
    m_cutRotate = wrappingCheck(QStringLiteral("chkCutRotate"), QStringLiteral("イメージサイズからはみ出す領域をカットする"));
    m_sourceRotate = wrappingCheck(QStringLiteral("chkSourceRotate"), QStringLiteral("実行前の元イメージから常に回転"));
    anyLayout->addWidget(m_cutRotate);
    anyLayout->addWidget(m_sourceRotate);
    auto* colour = new QGroupBox(QStringLiteral("背景色"));
    colour->setObjectName(QStringLiteral("frRotateColor"));
    auto* colourLayout = new QHBoxLayout(colour);
    m_rotateSwatch = new QLabel;
    m_rotateSwatch->setObjectName(QStringLiteral("picRotateBackColor"));
    m_rotateSwatch->setFixedSize(32, 32);
    // A label paints its palette's Window colour only with this flag on. Without it the colour set
    // by setRotateColor() would not show in the swatch.
    m_rotateSwatch->setAutoFillBackground(true);
    // installEventFilter() does not take ownership, so the filter is made a child of the viewer,
    // which deletes it.
    m_rotateSwatch->installEventFilter(new SwatchClicks(this, [this] { chooseRotateColor(); }));
    colourLayout->addWidget(m_rotateSwatch);
    auto* rgb = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_rotateRgb[i] = new QLabel;
        m_rotateRgb[i]->setObjectName(QStringLiteral("lbRotateBackColor(%1)").arg(i));
        rgb->addWidget(m_rotateRgb[i]);
    }
    colourLayout->addLayout(rgb);
    auto* pick = new QToolButton;
    pick->setObjectName(QStringLiteral("pbRotateBackColor"));
    pick->setText(QStringLiteral("..."));
    colourLayout->addWidget(pick);
    connect(pick, &QToolButton::clicked, this, &dImageViewEx::chooseRotateColor);
    anyLayout->addWidget(colour);
    auto* exec = new QPushButton(QStringLiteral("回転実行"));
    exec->setObjectName(QStringLiteral("pbRotateAngleExec"));
    anyLayout->addWidget(exec);
    connect(exec, &QPushButton::clicked, this, &dImageViewEx::anyRotateCommand);
    // The widgets up to here fill the operator strip and the two group boxes. The strip was added
    // to the layout first, so it stays above both boxes although its buttons are added last.
    layout->addWidget(any);
    // The rotate panel's undo and redo sit on its operator strip.
    addUndoRedo(operators, 2);
}

// ---- settings into and out of the panels ----

void dImageViewEx::showToolSettings() {
    const cImageProperty& p = Settings.Property;
    // Stored values outside the known choices are brought back into range: here anything but 1
    // selects the first option, and the list index and size mode below are clamped. The list must
    // hold at least one entry, because std::clamp needs an upper bound that is not below the lower
    // one.
    m_aspect[p.AspectResize == 1 ? 1 : 0]->setChecked(true);
    m_notResize->setChecked(p.NotResize);
    m_fixedSize->setCurrentIndex(std::clamp(p.FixedSize, 0, m_fixedSize->count() - 1));
    oSpecWidth->setValue(p.SpecWidth);
    oSpecHeight->setValue(p.SpecHeight);
    oRatioSize->setValue(p.RatioSize);
    m_sourceResize->setChecked(p.SourceResize);
    const int select = std::clamp(p.SelectResize, 0, 2);
    m_select[select]->setChecked(true);
    // setChecked() emits no clicked signal, so the call is made directly. It enables the inputs of
    // the chosen mode, disables the others and recalculates the result, which is why it comes
    // after all the resize values are in place.
    selectResizeClicked(select);
    m_cutRotate->setChecked(Settings.CutRotate);
    m_sourceRotate->setChecked(Settings.SourceRotate);
    setRotateColor(qint32(Settings.RotateBackColor));
    showSlots(m_autoSlots, p.ResSet);
    for (cSpinBox* s : {oTrimLeft, oTrimUp, oTrimRight, oTrimDown, oRotateAngle}) {
        // SetTrimArea() narrows the margin boxes to the size of the picture it was called for. The
        // general limit of 4096 is put back before the values are cleared, and the angle box keeps
        // its own limit of 360.
        s->setMax(s == oRotateAngle ? 360 : 4096);
        s->setValue(0);
    }
    // The edges are cleared after the boxes, so that anything trimMarginChanged() may have written
    // while the boxes were being reset is dropped. Zero right and bottom edges mean that no area
    // is chosen.
    TrimLeft = TrimTop = TrimRight = TrimBottom = 0;
    showSecretSettings();
}

void dImageViewEx::storeToolSettings() {
    cImageProperty& p = Settings.Property;
    p.AspectResize = m_aspect[1]->isChecked() ? 1 : 0;
    p.NotResize = m_notResize->isChecked();
    // The last option is tested first and mode 0 is the fallback, so a valid mode is stored even
    // if no button is checked. An empty list selection, index -1, is likewise stored as 0 on the
    // next line.
    p.SelectResize = m_select[2]->isChecked() ? 2 : m_select[1]->isChecked() ? 1 : 0;
    p.FixedSize = std::max(0, m_fixedSize->currentIndex());
    p.SpecWidth = whole(oSpecWidth->Value());
    p.SpecHeight = whole(oSpecHeight->Value());
    p.RatioSize = oRatioSize->Value();
    p.SourceResize = m_sourceResize->isChecked();
    Settings.CutRotate = m_cutRotate->isChecked();
    Settings.SourceRotate = m_sourceRotate->isChecked();
    Settings.RotateBackColor = toVbColor(m_rotateColor);
    storeSlots(m_autoSlots, p.ResSet);
    storeSecretSettings();
}

// ---- resize ----

void dImageViewEx::selectResizeClicked(int index) {
    // Just the inputs of the chosen mode accept changes. The other boxes keep their values, so
    // switching back to a mode restores what was entered there.
    m_fixedSize->setEnabled(index == 0);
    oSpecWidth->setEnabled(index == 1);
    oSpecHeight->setEnabled(index == 1);
    oRatioSize->setEnabled(index == 2);
    ShowResizeSize();
}

QSize dImageViewEx::resizeSource() const {
    // ExecuteResize() takes its fromBase argument from the same check box. The size calculated
    // here and the pixels used there must come from the same picture, or the proportions would not
    // match.
    return m_sourceResize->isChecked() ? QSize(ImageWidth, ImageHeight) : m_picture.size();
}

// The target of the fixed list or the spin boxes; empty when invalid.
QSize dImageViewEx::resizeTarget() const {
    if (m_select[0]->isChecked()) {
        const int i = std::max(0, m_fixedSize->currentIndex());
        // The size is read from the text of the list entry, so each entry must be two numbers
        // separated by ×. "800 × 600" splits into two parts and gives 800 and 600; text with
        // another number of parts, or with a part that is no number, gives an invalid QSize.
        const QStringList parts = m_fixedSize->itemText(i).split(u'×');
        const int w = parts.size() == 2 ? parts[0].trimmed().toInt() : 0;
        const int h = parts.size() == 2 ? parts[1].trimmed().toInt() : 0;
        return w == 0 || h == 0 ? QSize() : QSize(w, h);
    }
    // This path also runs when the ratio mode is selected, where the boxes say nothing about the
    // result. Both callers therefore test m_select[2] before they ask for a target.
    const int w = whole(oSpecWidth->Value()), h = whole(oSpecHeight->Value());
    return w == 0 || h == 0 ? QSize() : QSize(w, h);
}

QSize dImageViewEx::GetResizeSize(bool silent) const {
    // A size of 0 × 0 stands for "no result" throughout this method. ShowResizeSize() displays it
    // as it is, and ExecuteResize() refuses it because it is below one pixel.
    if (!HasImage())
        return {0, 0};
    const QSize source = resizeSource();
    if (source.width() <= 0 || source.height() <= 0)
        return {0, 0};
    // Each side is rounded on its own, with halves going to the even number: 1025 × 767 at ratio
    // 0.5 gives 512 × 384. The limits of 1 and 4096 pixels are not applied here but in
    // ExecuteResize().
    if (m_select[2]->isChecked())
        return {whole(source.width() * oRatioSize->Value()), whole(source.height() * oRatioSize->Value())};
    const QSize target = resizeTarget();
    if (!target.isValid() || target.isEmpty()) {
        if (!silent)
            errorBox(QStringLiteral("指定サイズが不正です。"), QStringLiteral("リサイズエラー"));
        return {0, 0};
    }
    std::int32_t w = 0, h = 0;
    // The last argument is true for the option that fits the picture inside the target and false
    // for the one that deforms it to the target. The width and height come back through w and h.
    cImagingHelper::EnlargeSizeAdjust(source.width(), source.height(), target.width(), target.height(), w, h,
                                      m_aspect[0]->isChecked());
    return {w, h};
}

bool dImageViewEx::CheckResizeNeeded(bool silent) const {
    // The rule that leaves small pictures alone applies when its box is ticked, the fitting option
    // is chosen and the size comes from the list or the spin boxes. In any other case the answer
    // is true without a look at the sizes.
    if (!m_notResize->isChecked() || m_aspect[1]->isChecked() || m_select[2]->isChecked())
        return true;
    const QSize target = resizeTarget();
    if (target.isEmpty())
        return false;
    const QSize source = resizeSource();
    // One side over the target is enough: 1000 × 300 against 800 × 600 is resized, while a picture
    // of exactly 800 × 600 is left alone.
    if (source.width() > target.width() || source.height() > target.height())
        return true;
    if (!silent)
        errorBox(QStringLiteral("画像サイズが指定されたサイズより小さい為、リサイズは行いません。"),
                 QStringLiteral("画像サイズ確認"));
    return false;
}

// Callers must have stored the picture in BackupImage before the operation, since it is put back
// from there. The result is always false, so that a catch block can return this call directly.
bool dImageViewEx::toolFailed(const QString& lead, const std::exception& e, const QString& title) {
    // A raised error: its number and description under the lead line; the picture
    // before the operation is shown again.
    const ErrorInfo info = errorInfo(e);
    errorBox(lead + QStringLiteral("\r\n") + QString::number(info.number) + QStringLiteral("\r\n") + info.description, title);
    m_picture = BackupImage;
    ApplyZoom(ZoomMode, ZoomFactor, false);
    BackupImage = QImage();
    return false;
}

// The pattern here is shared by the other Execute methods: check the input, keep a backup, work
// into a separate image, then either take the result and set the undo step or put the backup back.
// The return value tells the caller whether the picture changed; setting IsModified is left to the
// caller.
bool dImageViewEx::ExecuteResize(int width, int height, bool fromBase) {
    const QString title = QStringLiteral("リサイズ実行エラー");
    if (!HasImage()) {
        errorBox(kNoEditImage, title);
        return false;
    }
    if (width < 1 || height < 1) {
        MsgBox::show(QStringLiteral("1ピクセルを下回るリサイズは実行できません。"), MsgBox::vbOKOnly | MsgBox::vbExclamation,
                     title);
        return false;
    }
    // A side of exactly 4096 is still accepted. The ratio mode can go beyond it: 1000 pixels at
    // ratio 5 would be 5000 and is refused here.
    if (width > 4096 || height > 4096) {
        MsgBox::show(QStringLiteral("4096ピクセルを超えるリサイズは実行できません。"),
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, title);
        return false;
    }
    // The backup is taken after the checks, so a refused call leaves all images as they were.
    // Assigning a QImage shares the pixels until one side is written to, so this does not copy
    // them.
    BackupImage = m_picture;
    const QImage from = fromBase ? BaseImage : m_picture;
    QImage resized;
    try {
        resized = PictureEdit::resize(from, width, height, [this](int percent) { m_strips[1]->setPercent(percent); });
    } catch (const std::exception& e) {
        return toolFailed(QStringLiteral("リサイズ実行時にエラーが発生しました。"), e, title);
    }
    bool ok = !resized.isNull();
    if (ok) {
        if (resized.format() != QImage::Format_RGB888)
            resized = resized.convertToFormat(QImage::Format_RGB888);
        m_picture = resized;
        // A new edit makes the old redo step meaningless, because that image belonged to the
        // picture before this change.
        ToolRedoImage = QImage();
        // With fromBase the undo step is the base image the resize started from, not the picture
        // that was on screen just before. Otherwise it is that previous picture.
        ToolUndoImage = fromBase ? BaseImage : BackupImage;
    } else {
        errorBox(QStringLiteral("リサイズ実行時にエラーが発生しました。\r\nエラーコード：1"), title);
        m_picture = BackupImage;
    }
    ApplyZoom(ZoomMode, ZoomFactor, false);
    BackupImage = QImage();
    return ok;
}

void dImageViewEx::ShowResizeSize() {
    // The label is created late in buildResizePanel(), and calls that arrive before then have
    // nowhere to write the size.
    if (m_resizeSize == nullptr)
        return;
    const QSize s = GetResizeSize(true);
    m_resizeSize->setText(sizeText(s.width(), s.height()));
}

void dImageViewEx::ShowSourceSize() {
    if (!HasImage() || m_sourceSize[0] == nullptr)
        return;
    // The resize row follows the check box through resizeSource(). The trim row shows the size of
    // m_picture in every case, because trimming works on the current picture.
    const QSize source = resizeSource();
    m_sourceSize[0]->setText(sizeText(source.width(), source.height()));
    m_sourceSize[1]->setText(sizeText(m_picture.width(), m_picture.height()));
}

void dImageViewEx::resizeCommand() {
    if (ToolState != ToolResize)
        return;
    // The size is calculated silently here. If it comes back as 0 × 0 and the check below lets it
    // through, ExecuteResize() shows the message about sizes under one pixel.
    const QSize size = GetResizeSize(true);
    StartBusy(m_strips[1]);
    if (CheckResizeNeeded(false)) {
        const bool ok = ExecuteResize(size.width(), size.height(), m_sourceResize->isChecked());
        IsModified = ok || HasUnsavedChanges();
    }
    EndBusy(m_strips[1]);
    ShowResizeSize();
}

// ---- trim ----

void dImageViewEx::SetSelectMode(bool selecting, bool locked) {
    // Moving the picture is the opposite of selecting, hence the negated third argument. The two
    // mouse buttons of the trim panel can change that argument later without changing the other
    // two.
    m_ws->setSelectMode(selecting, locked, !selecting);
    ShowTrimSize();
}

void dImageViewEx::pushTrimFrame() {
    // TrimRight and TrimBottom lie one past the last pixel, whereas this QRect constructor takes
    // the last pixel itself, hence the - 1. Left 10 and right 110 become columns 10 to 109, a
    // width of 100. An empty or crossed area clears the selection.
    if (TrimRight > TrimLeft && TrimBottom > TrimTop)
        m_ws->setSelection(QRect(QPoint(TrimLeft, TrimTop), QPoint(TrimRight - 1, TrimBottom - 1)));
    else
        m_ws->setSelection(QRect());
}

void dImageViewEx::SetTrimArea(int left, int top, int right, int bottom) {
    // While this flag is set, trimMarginChanged() returns at once. Otherwise a box filled below
    // could write an edge back while the other boxes still hold margins of the previous area.
    IsSpinUpdating = true;
    TrimLeft = left;
    TrimTop = top;
    TrimRight = right;
    TrimBottom = bottom;
    pushTrimFrame();
    const int w = m_picture.width(), h = m_picture.height();
    // Each maximum is set before its value, so that the new value is measured against the current
    // picture and not against a limit left from an earlier one.
    oTrimLeft->setMax(w);
    oTrimLeft->setValue(left);
    oTrimUp->setMax(h);
    oTrimUp->setValue(top);
    oTrimRight->setMax(w);
    // The box shows the distance from the right side, not the edge itself. In a picture 800 wide,
    // right edge 700 gives margin 100. Right edge 0 means no area and is shown as the full 800,
    // which trimMarginChanged() turns back into edge 0.
    oTrimRight->setValue(right > 0 ? std::abs(right - w) : w);
    oTrimDown->setMax(h);
    oTrimDown->setValue(bottom > 0 ? std::abs(bottom - h) : h);
    IsSpinUpdating = false;
    ShowTrimSize();
}

void dImageViewEx::ShowTrimSize() {
    if (HasImage() && m_trimSize != nullptr)
        m_trimSize->setText(sizeText(TrimRight - TrimLeft, TrimBottom - TrimTop));
}

void dImageViewEx::trimMarginChanged(int which) {
    if (IsSpinUpdating || !HasImage())
        return;
    const int w = m_picture.width(), h = m_picture.height();
    switch (which) {
    case 0:
        TrimLeft = whole(oTrimLeft->Value());
        // After a reset the right edge is 0, which would leave any left margin without an area. It
        // is moved to the picture's side, so a left margin of 50 in a picture 800 wide spans 50 to
        // 800. The frame still appears only once the vertical edges enclose something too.
        if (TrimRight <= 0)
            TrimRight = w;
        break;
    case 1:
        TrimTop = whole(oTrimUp->Value());
        if (TrimBottom <= 0)
            TrimBottom = h;
        break;
    case 2:
        // This reverses the conversion in SetTrimArea(): margin 100 in a picture 800 wide puts the
        // edge at 700.
        TrimRight = whole(std::abs(w - oTrimRight->Value()));
        break;
    default:
        TrimBottom = whole(std::abs(h - oTrimDown->Value()));
        break;
    }
    pushTrimFrame();
    ShowTrimSize();
}

// The far edges are calculated as start plus size because the Trim fields count one past the last
// pixel. QRect::right() and bottom() would give one less and cut a row and a column from the area.
void dImageViewEx::trimSelected(const QRect& rect) {
    // The frame drawn with the mouse becomes the area and its margins.
    SetTrimArea(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

bool dImageViewEx::ExecuteTrim() {
    const QString title = QStringLiteral("トリミング実行エラー");
    if (!HasImage()) {
        errorBox(kNoEditImage, title);
        return false;
    }
    // Crossed margins (an edge beyond the opposite one) select no area either.
    if (TrimRight == 0 || TrimBottom == 0 || TrimRight <= TrimLeft || TrimBottom <= TrimTop) {
        errorBox(QStringLiteral("トリミングを実行する為の領域が選択されていません。"), title);
        return false;
    }
    BackupImage = m_picture;
    QImage cropped;
    try {
        m_strips[2]->setPercent(0);
        // The crop call gets the last pixel of the area, as the frame does in pushTrimFrame(),
        // while the fields hold the position after it.
        cropped = PictureEdit::crop(m_picture, TrimLeft, TrimTop, TrimRight - 1, TrimBottom - 1);
        m_strips[2]->setPercent(100);
    } catch (const std::exception& e) {
        return toolFailed(QStringLiteral("トリミング実行時にエラーが発生しました。"), e, title);
    }
    const bool ok = !cropped.isNull();
    if (ok) {
        m_picture = cropped;
        ToolRedoImage = QImage();
        ToolUndoImage = BackupImage;
        // The old edges refer to the picture before the cut. The reset has to follow the
        // assignment of m_picture, because SetTrimArea() takes the new limits of the margin boxes
        // from its size.
        SetTrimArea(0, 0, 0, 0);
    } else {
        errorBox(QStringLiteral("トリミング実行時にエラーが発生しました。\r\nエラーコード：1"), title);
        m_picture = BackupImage;
    }
    ApplyZoom(ZoomMode, ZoomFactor, false);
    BackupImage = QImage();
    return ok;
}

void dImageViewEx::trimCommand() {
    if (ToolState != ToolTrim)
        return;
    StartBusy(m_strips[2]);
    const bool ok = ExecuteTrim();
    IsModified = ok || HasUnsavedChanges();
    EndBusy(m_strips[2]);
    ShowTrimSize();
}

void dImageViewEx::startTrimTool() {
    SetSelectMode(true, false);
    SetTrimArea(0, 0, 0, 0);
    // This matches the mode set above, where selecting is on and moving is off. setChecked() emits
    // no clicked signal, so the button's handler does not run.
    m_trimMouse[1]->setChecked(true);
}

// ---- rotate ----

void dImageViewEx::rotateProgress(int percent) {
    // Shown on the rotate panel's strip only while that tool owns the workspace.
    if (ToolState == ToolRotate)
        m_strips[3]->setPercent(percent);
}

bool dImageViewEx::ExecuteRotate(int kind) {
    const QString title = QStringLiteral("回転・反転実行エラー");
    if (!HasImage()) {
        errorBox(kNoEditImage, title);
        return false;
    }
    BackupImage = m_picture;
    QImage turned;
    try {
        rotateProgress(0);
        // Kinds 0 and 1 are quarter turns, with true for the left one. The others are mirrors,
        // with true for kind 2, which swaps left and right. Any kind above 2 ends up as the
        // top-to-bottom mirror.
        turned = kind <= 1 ? PictureEdit::quarterTurn(m_picture, kind == 0) : PictureEdit::mirror(m_picture, kind == 2);
        rotateProgress(100);
    } catch (const std::exception& e) {
        return toolFailed(QStringLiteral("回転・反転実行時にエラーが発生しました。"), e, title);
    }
    const bool ok = !turned.isNull();
    if (ok) {
        m_picture = turned;
        ToolRedoImage = QImage();
        ToolUndoImage = BackupImage;
    } else {
        errorBox(QStringLiteral("回転・反転実行時にエラーが発生しました。\r\nエラーコード：1"), title);
        m_picture = BackupImage;
    }
    ApplyZoom(ZoomMode, ZoomFactor, false);
    BackupImage = QImage();
    return ok;
}

bool dImageViewEx::ExecuteAnyRotate(int angle, qint32 color, bool cut, bool fromBase) {
    const QString title = QStringLiteral("回転実行エラー");
    if (!HasImage()) {
        errorBox(kNoEditImage, title);
        return false;
    }
    BackupImage = m_picture;
    const QImage from = fromBase ? BaseImage : m_picture;
    QImage turned;
    try {
        rotateProgress(0);
        turned = PictureEdit::rotate(from, angle, fromVbColor(color), cut);
        rotateProgress(100);
    } catch (const std::exception& e) {
        return toolFailed(QStringLiteral("回転実行時にエラーが発生しました。"), e, title);
    }
    const bool ok = !turned.isNull();
    if (ok) {
        m_picture = turned;
        ToolRedoImage = QImage();
        // The undo rule is that of ExecuteResize(): a rotation that started from the base image is
        // undone to the base image.
        ToolUndoImage = fromBase ? BaseImage : BackupImage;
    } else {
        errorBox(QStringLiteral("回転実行時にエラーが発生しました。\r\nエラーコード：1"), title);
        m_picture = BackupImage;
    }
    ApplyZoom(ZoomMode, ZoomFactor, false);
    BackupImage = QImage();
    return ok;
}

void dImageViewEx::anyRotateCommand() {
    if (ToolState != ToolRotate)
        return;
    // The angle is handed on as an integer in hundredths of a degree, so 12.5 becomes 1250.
    // Rounding is needed because a value such as 8.2 has no exact binary form, and its product can
    // fall just below 820, which plain truncation would turn into 819.
    const int angle = whole(oRotateAngle->Value() * 100);
    StartBusy(m_strips[3]);
    const bool ok = ExecuteAnyRotate(angle, toVbColor(m_rotateColor), m_cutRotate->isChecked(), m_sourceRotate->isChecked());
    IsModified = ok || HasUnsavedChanges();
    EndBusy(m_strips[3]);
}

void dImageViewEx::setRotateColor(qint32 color) {
    // The field, the swatch and the three number labels are updated together here. A new colour
    // should go through this method, since storeToolSettings() and the rotate command read the
    // field and not the swatch.
    m_rotateColor = fromVbColor(color);
    QPalette p = m_rotateSwatch->palette();
    p.setColor(QPalette::Window, m_rotateColor);
    m_rotateSwatch->setPalette(p);
    ShowRotateBackColor();
}

void dImageViewEx::ShowRotateBackColor() {
    m_rotateRgb[0]->setText(QStringLiteral("R = ") + QString::number(m_rotateColor.red()));
    m_rotateRgb[1]->setText(QStringLiteral("G = ") + QString::number(m_rotateColor.green()));
    m_rotateRgb[2]->setText(QStringLiteral("B = ") + QString::number(m_rotateColor.blue()));
}

void dImageViewEx::chooseRotateColor() {
    cChooseColor chooser;
    chooser.setColor(toVbColor(m_rotateColor));
    chooser.setFlags(1);
    chooser.setTitle(QStringLiteral("回転領域の背景色を指定してください"));
    // The colour changes only when the dialog reports success; otherwise the field, swatch and
    // labels stay as they were.
    if (chooser.ShowColor(this, true))
        setRotateColor(chooser.Color());
}

// ---- automatic processing on open ----

QCheckBox* dImageViewEx::wrappingCheck(const QString& name, const QString& caption) {
    // The box is created without a parent and gets one when it is added to a layout that belongs
    // to a widget.
    auto* box = new VbCheckBox(name, caption, nullptr);
    box->setWordWrap(true);
    return box;
}

QRadioButton* dImageViewEx::wrappingOption(const QString& name, const QString& caption) {
    auto* option = new WrappingOption(caption);
    option->setObjectName(name);
    option->setWordWrap(true);
    return option;
}

QLabel* dImageViewEx::wrappingLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

void dImageViewEx::buildAutoResizePanel(QWidget* frame) {
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    layout->addWidget(wrappingLabel(QStringLiteral("新しい画像を開く時に自動リサイズします")));
    addSlotGroups(layout, m_autoSlots, 0);
}

void dImageViewEx::AdjustResolution() {
    if (!HasImage())
        return;
    // Qt stores the resolution in dots per metre, and one inch is 0.0254 metres. 300 dpi is stored
    // as 11811, which converts back to 299.9994, so the value has to be rounded and not cut off.
    const int dpiX = qRound(m_picture.dotsPerMeterX() * 0.0254);
    const int dpiY = qRound(m_picture.dotsPerMeterY() * 0.0254);
    int w = 0, h = 0, dpi = 0;
    if (!PictureEdit::squarePixelSize(m_picture.width(), m_picture.height(), dpiX, dpiY, w, h, dpi))
        return;
    if (!ExecuteResize(w, h, false))
        return;
    // The resolution is set after the resize, because ExecuteResize() replaces m_picture. Both
    // axes get the same value, since the pixels are square from here on.
    const int perMetre = qRound(dpi / 0.0254);
    m_picture.setDotsPerMeterX(perMetre);
    m_picture.setDotsPerMeterY(perMetre);
    LoadedWidth = m_picture.width();
    LoadedHeight = m_picture.height();
    // The adjusted picture becomes the loaded and the base image, together with the matching
    // sizes. Later operations that start from the base, and the sizes shown for it, therefore use
    // square pixels.
    LoadedImage = m_picture;
    BaseImage = m_picture;
    ImageWidth = m_picture.width();
    ImageHeight = m_picture.height();
    ApplyZoom(ZoomMode, ZoomFactor, true);
}

bool dImageViewEx::RunAutoResize() {
    bool on = false;
    if (IsExtendMode) {
        on = m_autoResize->isChecked();
    } else {
        // In this mode the decision depends on which image position is open. In extended mode a
        // single check box decides instead, and the slots are ignored.
        on = slotTicked(m_autoSlots, ImgIndex);
    }
    // The check runs silently here, so opening a picture that is already small enough shows no
    // message.
    if (!on || !CheckResizeNeeded(true))
        return false;
    const QSize size = GetResizeSize(false);
    if (!ExecuteResize(size.width(), size.height(), m_sourceResize->isChecked()))
        return false;
    IsModified = true;
    ShowResizeSize();
    return true;
}

void dImageViewEx::AutoEditOnOpen() {
    if (!HasImage())
        return;
    // This image is kept before either step runs, because each step writes its own undo image. The
    // watermark's would otherwise bring back the resized picture and not the opened one.
    const QImage opened = m_picture;
    // Both steps run, resize first; one undo brings back the picture as opened.
    const bool resized = RunAutoResize();
    const bool marked = RunAutoWatermark();
    if (resized || marked) {
        ToolRedoImage = QImage();
        ToolUndoImage = opened;
    }
}

void dImageViewEx::newImageOpened() {
    // The resolution step comes first, so automatic resizing measures square pixels. The opened
    // picture that undo returns to is therefore the adjusted one.
    AdjustResolution();
    IsNewImage = true;
    AutoEditOnOpen();
}

// ---- watermark ----

namespace {
// There is one runner for the whole program, shared by all viewers. While it is empty,
// ExecuteWatermark() calls PictureEdit::textWatermark() instead.
dImageViewEx::WatermarkRunner g_watermarkRunner;
} // namespace

void dImageViewEx::setWatermarkRunner(WatermarkRunner runner) { g_watermarkRunner = std::move(runner); }

int dImageViewEx::WatermarkFontSize(double points) { return whole(points); }

void dImageViewEx::buildSecretPanel(QWidget* frame) {
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    addUndoRedo(frame, 3);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(QStringLiteral("透かし文字")));
    m_secretString = new QLineEdit;
    m_secretString->setObjectName(QStringLiteral("txtSecretString"));
    textRow->addWidget(m_secretString, 1);
    auto* font = new QToolButton;
    font->setObjectName(QStringLiteral("pbSecretFont"));
    font->setText(QStringLiteral("A"));
    font->setToolTip(QStringLiteral("透かし文字のフォントを選択します"));
    textRow->addWidget(font);
    layout->addLayout(textRow);
    // At most 120 bytes in the system code page: a longer text is refused as typed.
    connect(m_secretString, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (mShellKt::GetByteLength(t) > 120) {
            // Putting the last accepted text back with setText() would emit textChanged; the
            // blocker keeps that quiet until the end of this branch. The stored text stays the
            // same, so a series of refused edits keeps returning to the same string.
            const QSignalBlocker quiet(m_secretString);
            m_secretString->setText(m_secretStringBefore);
        } else {
            m_secretStringBefore = t;
        }
    });
    connect(font, &QToolButton::clicked, this, &dImageViewEx::chooseSecretFont);
    // The opacity box between its two labels: "不透明度" above, the note beside it.
    layout->addWidget(new QLabel(QStringLiteral("不透明度")));
    auto* opacityRow = new QHBoxLayout;
    oSecretOpacity = makeSpin(frame, opacityRow, QStringLiteral("SecretOpacity"), QStringLiteral("SecretOpacity"), 0, 100,
                              5, QStringLiteral("0"));
    opacityRow->addWidget(wrappingLabel(QStringLiteral("（100で不透明）")), 1);
    layout->addLayout(opacityRow);
    auto* border = new QButtonGroup(this);
    auto* borderRow = new QHBoxLayout;
    borderRow->addWidget(new QLabel(QStringLiteral("明るさ")));
    const QString borders[2] = {QStringLiteral("暗い"), QStringLiteral("明るい")};
    for (int i = 0; i < 2; ++i) {
        m_secretBorder[i] = new QRadioButton(borders[i]);
        m_secretBorder[i]->setObjectName(QStringLiteral("optSecretBorder(%1)").arg(i));
        border->addButton(m_secretBorder[i], i);
        borderRow->addWidget(m_secretBorder[i]);
    }
    layout->addLayout(borderRow);
    auto* place = new QGroupBox(QStringLiteral("配置"));
    auto* placeLayout = new QVBoxLayout(place);
    auto* align = new QButtonGroup(this);
    const QString aligns[2] = {QStringLiteral("画像中央"), QStringLiteral("固定配置")};
    for (int i = 0; i < 2; ++i) {
        m_secretAlign[i] = new QRadioButton(aligns[i]);
        m_secretAlign[i]->setObjectName(QStringLiteral("optSecretAlign(%1)").arg(i));
        align->addButton(m_secretAlign[i], i);
        placeLayout->addWidget(m_secretAlign[i]);
        connect(m_secretAlign[i], &QRadioButton::clicked, this, [this, i] { applyPlacement(i); });
    }
    auto* anchors = new QGridLayout;
    auto* anchorGroup = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        m_secretPos[i] = new QRadioButton;
        m_secretPos[i]->setObjectName(QStringLiteral("optSecretAlignPos(%1)").arg(i));
        anchorGroup->addButton(m_secretPos[i], i);
        anchors->addWidget(m_secretPos[i], i / 3, i % 3);
        connect(m_secretPos[i], &QRadioButton::clicked, this, &dImageViewEx::reapplyFixedPlacement);
    }
    placeLayout->addLayout(anchors);
    placeLayout->addWidget(new QLabel(QStringLiteral("横幅")));
    oSecretAlignWidth = makeSpin(place, placeLayout, QStringLiteral("SecretAlignWidth"),
                                 QStringLiteral("SecretAlignWidth"), 0, 4096, 1, QStringLiteral("0"));
    placeLayout->addWidget(new QLabel(QStringLiteral("縦幅")));
    oSecretAlignHeight = makeSpin(place, placeLayout, QStringLiteral("SecretAlignHeight"),
                                  QStringLiteral("SecretAlignHeight"), 0, 4096, 1, QStringLiteral("0"));
    for (cSpinBox* s : {oSecretAlignWidth, oSecretAlignHeight}) {
        connect(s, &cSpinBox::Change, this, &dImageViewEx::reapplyFixedPlacement);
        connect(s, &cSpinBox::KeyDown, this, [this](int& key, int&) {
            if (key == 13)
                reapplyFixedPlacement();
        });
    }
    layout->addWidget(place);
    // Like the resize panel's automatic box, m_autoSecret has to exist before this method is
    // called.
    layout->addWidget(m_autoSecret);
    m_secretExec = new QPushButton(QStringLiteral("透かし実行"));
    m_secretExec->setObjectName(QStringLiteral("pbSecretExec"));
    layout->addWidget(m_secretExec);
    connect(m_secretExec, &QPushButton::clicked, this, &dImageViewEx::secretCommand);
}

void dImageViewEx::buildAutoSecretPanel(QWidget* frame) {
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    layout->addWidget(wrappingLabel(QStringLiteral("新しい画像を開く時に電子透かしを付けます")));
    addSlotGroups(layout, m_autoSecretSlots, 100);
}

void dImageViewEx::showSecretSettings() {
    const cImageProperty& p = Settings.Property;
    m_secretString->setText(p.SecretString);
    // The accepted text is set along with the field, because setText() does not emit textEdited.
    // Without this the first refused edit would bring back an older string.
    m_secretStringBefore = p.SecretString;
    oSecretOpacity->setValue(p.SecretOpacity);
    m_secretBorder[p.SecretBorder == 1 ? 1 : 0]->setChecked(true);
    m_secretAlign[p.SecretAlign == 1 ? 1 : 0]->setChecked(true);
    m_secretPos[std::clamp(p.SecretAlignPos, 0, 8)]->setChecked(true);
    // Both sizes are loaded under the flag. Otherwise a change of the width could make
    // reapplyFixedPlacement() move the frame while the height is still the old one.
    IsSpinUpdating = true;
    oSecretAlignWidth->setValue(p.SecretAlignWidth);
    oSecretAlignHeight->setValue(p.SecretAlignHeight);
    IsSpinUpdating = false;
    // The controls are enabled here directly and not through applyPlacement(), which would also
    // change the selection mode and the frame of the open picture.
    const bool fixed = p.SecretAlign == 1;
    for (QRadioButton* r : m_secretPos)
        r->setEnabled(fixed);
    oSecretAlignWidth->setEnabled(fixed);
    oSecretAlignHeight->setEnabled(fixed);
    WatermarkFont = QFont(p.FontName);
    // A font needs a size above zero, so a missing or negative stored size becomes 9 points.
    WatermarkFont.setPointSizeF(p.FontSize > 0 ? p.FontSize : 9);
    WatermarkFont.setBold(p.FontBold);
    WatermarkFont.setItalic(p.FontItalic);
    WatermarkFont.setUnderline(p.FontUnderline);
    WatermarkFont.setStrikeOut(p.FontStrikeOut);
    showSlots(m_autoSecretSlots, p.SecretSet);
}

void dImageViewEx::storeSecretSettings() {
    cImageProperty& p = Settings.Property;
    p.SecretString = m_secretString->text();
    p.SecretOpacity = whole(oSecretOpacity->Value());
    p.SecretBorder = m_secretBorder[1]->isChecked() ? 1 : 0;
    p.SecretAlign = m_secretAlign[1]->isChecked() ? 1 : 0;
    // If no anchor is checked, the stored position stays as it was, so -1 does not get into the
    // settings.
    if (const int anchor = checkedAnchor(m_secretPos); anchor >= 0)
        p.SecretAlignPos = anchor;
    p.SecretAlignWidth = whole(oSecretAlignWidth->Value());
    p.SecretAlignHeight = whole(oSecretAlignHeight->Value());
    p.FontName = WatermarkFont.family();
    // pointSizeF() returns -1 for a font whose size was given in pixels. showSecretSettings()
    // turns such a value into 9 when it is loaded.
    p.FontSize = WatermarkFont.pointSizeF();
    p.FontBold = WatermarkFont.bold();
    p.FontItalic = WatermarkFont.italic();
    p.FontUnderline = WatermarkFont.underline();
    p.FontStrikeOut = WatermarkFont.strikeOut();
    storeSlots(m_autoSecretSlots, p.SecretSet);
}

int dImageViewEx::WatermarkStrength() const {
    // The range 0 to 100 becomes 0 to 20, with fractions cut off: 55 gives 11, 52 gives 10, and
    // anything below 5 gives 0. The sign added below carries the brightness choice, negative for
    // the dark option.
    const int s = int(oSecretOpacity->Value() * 20 / 100);
    return m_secretBorder[0]->isChecked() ? -s : s;
}

void dImageViewEx::applyPlacement(int index) {
    // The controls are switched before the picture is checked, so the panel follows the chosen
    // placement even with no picture open.
    for (QRadioButton* r : m_secretPos)
        r->setEnabled(index == 1);
    oSecretAlignWidth->setEnabled(index == 1);
    oSecretAlignHeight->setEnabled(index == 1);
    if (!HasImage())
        return;
    const int W = m_picture.width(), H = m_picture.height();
    if (index == 0) {
        // Centre placement covers the whole picture. The frame is set in the unlocked state and
        // locked afterwards, whereas fixed placement below leaves it unlocked so that the user can
        // draw another size.
        SetSelectMode(true, false);
        m_ws->setSelection(QRect(0, 0, W, H));
        SetSelectMode(true, true);
        return;
    }
    SetSelectMode(true, false);
    const int anchor = checkedAnchor(m_secretPos);
    if (anchor < 0)
        return;
    // Limiting the box to the picture keeps W - w and H - h at zero or more, so the frame cannot
    // start outside the picture.
    const int w = std::min(W, whole(oSecretAlignWidth->Value()));
    const int h = std::min(H, whole(oSecretAlignHeight->Value()));
    // The anchors are numbered row by row, as they are laid out on the panel. Anchor 5 is column
    // 2, row 1: a 200 × 100 box in an 800 × 600 picture is placed at left 600, top 250.
    const int col = anchor % 3, row = anchor / 3;
    const int L = col == 0 ? 0 : col == 1 ? whole((W - w) / 2.0) : W - w;
    const int T = row == 0 ? 0 : row == 1 ? whole((H - h) / 2.0) : H - h;
    m_ws->setSelection(QRect(L, T, w, h));
}

void dImageViewEx::reapplyFixedPlacement() {
    // The flag test matters because secretSelected() and showSecretSettings() change the two size
    // boxes one after the other; they decide themselves what happens once both are set.
    if (m_secretAlign[1]->isChecked() && !IsSpinUpdating && HasImage())
        applyPlacement(1);
}

void dImageViewEx::secretSelected(const QRect& rect) {
    if (!m_secretAlign[1]->isChecked())
        return;
    // The previous sizes are kept because a frame without width or height would leave the boxes at
    // zero. In that case the old value of that side is put back below.
    const double oldW = oSecretAlignWidth->Value(), oldH = oSecretAlignHeight->Value();
    IsSpinUpdating = true;
    oSecretAlignWidth->setValue(rect.width());
    oSecretAlignHeight->setValue(rect.height());
    IsSpinUpdating = false;
    if (oSecretAlignWidth->Value() <= 0)
        oSecretAlignWidth->setValue(oldW);
    if (oSecretAlignHeight->Value() <= 0)
        oSecretAlignHeight->setValue(oldH);
    // The drawn frame supplies only the size. Its position is replaced here by the one that
    // follows from the selected anchor.
    applyPlacement(1);
}

void dImageViewEx::chooseSecretFont() {
    QFont font = WatermarkFont;
    // The dialog works on a copy, and 0 is the result that accepts it. Any other result leaves
    // WatermarkFont unchanged.
    if (dFontSet::instance().OpenDlg(font, QStringLiteral("埋め込み文字のフォントを選択してください")) == 0)
        WatermarkFont = font;
}

bool dImageViewEx::ExecuteWatermark() {
    const QString title = QStringLiteral("電子透かし実行エラー");
    if (!HasImage()) {
        errorBox(kNoEditImage, title);
        return false;
    }
    // The area comes from the current selection and not from the panel, so the placement has to be
    // applied before this method is called, as RunAutoWatermark() does.
    const QRect area = m_ws->selection();
    if (area.isEmpty()) {
        errorBox(QStringLiteral("電子透かしを実行する為の領域が選択されていません。"), title);
        return false;
    }
    // Text made of blanks alone is refused. Blanks around other text are kept, because the
    // untrimmed string is what gets drawn.
    if (m_secretString->text().trimmed().isEmpty()) {
        errorBox(QStringLiteral("透かし文字を入力してください。"), title);
        return false;
    }
    BackupImage = m_picture;
    QFont font = WatermarkFont;
    font.setPointSize(WatermarkFontSize(WatermarkFont.pointSizeF()));
    // The passes run on a copy: the picture changes only when all of them succeed.
    QImage work = m_picture.copy();
    const bool ok = g_watermarkRunner ? g_watermarkRunner(work, area, m_secretString->text(), font, WatermarkStrength())
                                      : PictureEdit::textWatermark(work, area, m_secretString->text(), font,
                                                                   WatermarkStrength());
    if (ok) {
        m_picture = work.format() == QImage::Format_RGB888 ? work : work.convertToFormat(QImage::Format_RGB888);
        ToolRedoImage = QImage();
        ToolUndoImage = BackupImage;
    } else {
        errorBox(QStringLiteral("電子透かし実行時にエラーが発生しました。\r\nエラーコード：1"), title);
        m_picture = BackupImage;
    }
    ApplyZoom(ZoomMode, ZoomFactor, false);
    BackupImage = QImage();
    return ok;
}

void dImageViewEx::secretCommand() {
    if (ToolState != ToolWatermark)
        return;
    m_secretExec->setEnabled(false);
    StartBusy(m_strips[6]);
    // The earlier state is read before the picture can change. ExecuteWatermark() stands first in
    // the next expression, so it runs even when there were unsaved changes already.
    const bool pending = HasUnsavedChanges();
    IsModified = ExecuteWatermark() || pending;
    m_secretExec->setEnabled(true);
    EndBusy(m_strips[6]);
}

bool dImageViewEx::RunAutoWatermark() {
    bool on = false;
    if (IsExtendMode) {
        on = m_autoSecret->isChecked();
    } else {
        on = slotTicked(m_autoSecretSlots, ImgIndex);
    }
    if (!on)
        return false;
    // This sets the frame that ExecuteWatermark() reads. It is calculated from the current
    // picture, so after an automatic resize it fits the new size.
    applyPlacement(m_secretAlign[1]->isChecked() ? 1 : 0);
    const bool ok = ExecuteWatermark();
    if (ok)
        IsModified = true;
    // Selecting is switched off again whether or not the watermark succeeded, since
    // applyPlacement() turned it on.
    SetSelectMode(false, false);
    return ok;
}
