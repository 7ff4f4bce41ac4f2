// Saving the shown picture as JPEG with the parameter set of the slot's kind (or the
// master set of the free files), the size search, the save options panel with its
// size estimate and preview, and the save command.
#include "image/viewer/dImageViewEx.h"
#include "platform/controls/InputText.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/cImageObject.h"
#include "core/input/cAsciiCode.h"
#include "core/os/mShlwVB.h"
#include "core/os/mWin32Api.h"
#include "image/IImageOwner.h"
#include "image/ImageTable.h"
#include "image/viewer/dImageViewExStrip.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/ImageWorkspace.h"
#include "platform/image/JpegWriter.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "ui/ToolBar.h"
#include "platform/os/SafeFile.h"

namespace {

// Turns the shown picture into a JPEG file and runs the panel on which the user chooses how.
// Saving and estimating both encode through WriteJpeg or FindQualityForSize, which leave the bytes
// in m_encoded. An edit on the panel goes through OnJpegParamsEdited into Settings.JpegParamSets,
// and ShowSizeEstimate then encodes with the changed set to fill the figures, the bars and the
// preview. IsShowingJpegParams keeps that chain quiet while ShowJpegParams fills the controls.
// saveCommand reads the same sets, and SaveImage adds the database row and the comments only
// outside extend mode.
const QString kSaveTitle = QStringLiteral("ファイルセーブエラー");
const QString kNoImage = QStringLiteral("保存可能な画像が読み込まれていません。");
// Tag of ID_Save after a failed save; saveCommand clears it before the next try and FormLoad
// clears it on opening.
const QString kFailedMark = QStringLiteral("（;´Д｀）");
// Encoding failures have no file error; they report this code.
constexpr int kEncodeFailed = 101;

void saveError(const QString& text) { MsgBox::show(text, MsgBox::vbOKOnly | MsgBox::vbCritical, kSaveTitle); }

// "1,234 バイト (1.20 KB)"; 0 shows no number.
QString sizeText(qint64 bytes) {
    return (bytes == 0 ? QString() : VbFormat::Format(double(bytes), QStringLiteral("###,###"))) + QStringLiteral(" バイト (")
           + mShlwVB::FormatKBSize(double(bytes)) + u')';
}

// Names exist only for the kinds that have a ribbon; another index, 3 included, gives an empty
// text.
QString categoryName(int index) {
    switch (index) {
    case 0:
        return QStringLiteral("原紙");
    case 1:
        return QStringLiteral("間取");
    case 2:
        return QStringLiteral("写真");
    case 4:
        return QStringLiteral("地図");
    default:
        return {};
    }
}

// The preview's double-click opens the saved picture.
class PreviewClicks : public QObject {
public:
    PreviewClicks(QObject* parent, std::function<void()> open) : QObject(parent), m_open(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (ClickWatch::isDblClick(watched, event)) {
            m_open();
            // The double-click ends here; returning false below lets the other events go on to the
            // label.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_open;
};

// The key filter of the size box (its KeyPress): a typed character other than a digit is
// refused, as every control code but Backspace and the copy, paste and cut keys (Ctrl+Z,
// Ctrl+Backspace); Enter is the box's own (OnJpegParamsEdited). A pasted text counts by its
// leading digits when it is read.
void keepSizeKey(int& code) {
    if (code == VbKeys::AsciiReturn)
        return;
    cAsciiCode filter;
    filter.StyleReset();
    filter.setPressChar(QStringLiteral("[0-9]"));
    filter.KeyAsciiConv(code, true);
}

} // namespace

// ---- the panel ----

void dImageViewEx::buildSavePanel(QWidget* frame) {
    // The frame must already carry a QVBoxLayout, as the cast result is used directly. The
    // category panel was made in buildWindow and is only moved in here, so it has to exist before
    // this runs.
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    auto* category = m_saveCategoryPanel;
    category->setParent(frame);
    layout->addWidget(category);
    m_saveDescription = wrappingLabel(QStringLiteral("※原紙画像の保存で使用する設定です"));
    m_saveDescription->setObjectName(QStringLiteral("labSaveDescription"));
    layout->addWidget(m_saveDescription);

    auto* priority = new QButtonGroup(this);
    const QString priorities[2] = {QStringLiteral("画質を優先"), QStringLiteral("ファイルサイズを優先")};
    for (int i = 0; i < 2; ++i) {
        m_priority[i] = new QRadioButton(priorities[i]);
        // tabStopNames finds the controls by these object names; a control renamed here alone
        // drops out of the tab order without a message.
        m_priority[i]->setObjectName(QStringLiteral("optSavePriority(%1)").arg(i));
        priority->addButton(m_priority[i], i);
        // clicked comes from the user only, not from setChecked, which is why ShowJpegParams calls
        // savePriorityClicked itself.
        connect(m_priority[i], &QRadioButton::clicked, this, [this, i] { savePriorityClicked(i); });
    }
    layout->addWidget(m_priority[0]);
    m_quantumFrame = new QGroupBox;
    m_quantumFrame->setObjectName(QStringLiteral("frJpegQuantum"));
    auto* q = new QGridLayout(m_quantumFrame);
    m_quantum = new QSlider(Qt::Horizontal);
    m_quantum->setObjectName(QStringLiteral("slidJpegQuantum"));
    // Set before the connect below: the range moves the slider from 0 to 1, and that change must
    // not reach OnJpegParamsEdited while the panel is still half built.
    m_quantum->setRange(1, 100);
    m_quantumLabel = new QLabel;
    m_quantumLabel->setObjectName(QStringLiteral("labJpegQuantum"));
    q->addWidget(new QLabel(QStringLiteral("サイズ大")), 0, 0);
    q->addWidget(m_quantumLabel, 0, 1, Qt::AlignCenter);
    q->addWidget(new QLabel(QStringLiteral("サイズ小")), 0, 2, Qt::AlignRight);
    q->addWidget(m_quantum, 1, 0, 1, 3);
    q->addWidget(new QLabel(QStringLiteral("高品質")), 2, 0);
    q->addWidget(new QLabel(QStringLiteral("低品質")), 2, 2, Qt::AlignRight);
    // The slider runs from high quality on the left to low quality on the right.
    m_quantum->setInvertedAppearance(true);
    // a drag takes its value once, when the thumb is let go
    m_quantum->setTracking(false);
    // Fires for setValue as well as for the user; IsShowingJpegParams tells the two apart inside
    // OnJpegParamsEdited.
    connect(m_quantum, &QSlider::valueChanged, this, [this](int v) {
        m_quantumLabel->setText(QString::number(v));
        OnJpegParamsEdited();
    });
    layout->addWidget(m_quantumFrame);
    layout->addWidget(m_priority[1]);
    auto* sizeFrame = new QWidget;
    sizeFrame->setObjectName(QStringLiteral("frJpegFileSize"));
    auto* s = new QHBoxLayout(sizeFrame);
    s->setContentsMargins(8, 0, 0, 0);
    auto* fileSize = new VbTextBox(QStringLiteral("txtJpegFileSize"), nullptr);
    m_fileSize = fileSize;
    // Four digits give at most 9999, the same limit StoreJpegParams applies before it narrows the
    // number to 16 bits.
    m_fileSize->setMaxLength(4);
    connect(fileSize, &VbTextBox::KeyPress, this, [fileSize](int& code) {
        if (!fileSize->pasting())  // the paste key passes, its text goes in whole
            keepSizeKey(code);
    });
    m_fileSize->setMaximumWidth(48);
    m_autoQuantum = new QLabel;
    m_autoQuantum->setObjectName(QStringLiteral("labJpegAutoQuantum"));
    s->addWidget(m_fileSize);
    s->addWidget(new QLabel(QStringLiteral("KB")));
    s->addWidget(wrappingLabel(QStringLiteral("（画質は自動調整）")), 1);
    s->addWidget(m_autoQuantum);
    // An emptied box refills with "1" at once. The setText comes back through this handler, but
    // with a text that is no longer empty, so it stops there.
    connect(m_fileSize, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            m_fileSize->setText(QStringLiteral("1"));
    });
    // The size is taken when the editing ends and not on each key, because every accepted change
    // may start a whole quality search.
    InputText::followEditEnd(m_fileSize, [this] { fileSizeEdited(); });
    layout->addWidget(sizeFrame);
    m_progressive = wrappingCheck(QStringLiteral("chkJpegProgressive"), QStringLiteral("プログレッシブJPEGとして保存"));
    connect(m_progressive, &QCheckBox::clicked, this, [this] { OnJpegParamsEdited(); });
    layout->addWidget(m_progressive);
    auto* sub = new QGroupBox(QStringLiteral("YCrCb サブサンプリング"));
    sub->setObjectName(QStringLiteral("frJpegSubsamp"));
    auto* subLayout = new QGridLayout(sub);
    auto* subGroup = new QButtonGroup(this);
    const QString subs[3] = {QStringLiteral("4：1：1"), QStringLiteral("4：2：2"), QStringLiteral("4：4：4")};
    for (int i = 0; i < 3; ++i) {
        m_subsamp[i] = new QRadioButton(subs[i]);
        m_subsamp[i]->setObjectName(QStringLiteral("optJpegSubsamp(%1)").arg(i));
        subGroup->addButton(m_subsamp[i], i);
        // Two to a row: button 0 goes to row 0, column 0, button 1 to row 0, column 1, and button
        // 2 to row 1, column 0.
        subLayout->addWidget(m_subsamp[i], i / 2, i % 2);
        connect(m_subsamp[i], &QRadioButton::clicked, this, [this] { OnJpegParamsEdited(); });
    }
    layout->addWidget(sub);
    auto* sizes = new QGridLayout;
    m_beforeSize = new QLabel;
    m_beforeSize->setObjectName(QStringLiteral("labBeforeSaveSize"));
    m_afterSize = new QLabel;
    m_afterSize->setObjectName(QStringLiteral("labAfterSaveSize"));
    m_beforeBar = new dImageViewExStrip(QStringLiteral("pnBeforeSaveSize"), QString());
    m_afterBar = new dImageViewExStrip(QStringLiteral("pnAfterSaveSize"), QString());
    m_beforeBar->setBar(true);
    m_afterBar->setBar(true);
    sizes->addWidget(new QLabel(QStringLiteral("保存前のファイルサイズ")), 0, 0);
    sizes->addWidget(m_beforeSize, 1, 0);
    sizes->addWidget(m_beforeBar, 2, 0);
    sizes->addWidget(new QLabel(QStringLiteral("保存後のファイルサイズ")), 3, 0);
    sizes->addWidget(m_afterSize, 4, 0);
    sizes->addWidget(m_afterBar, 5, 0);
    layout->addLayout(sizes);
    auto* previewFrame = new QGroupBox(QStringLiteral("保存後の画質"));
    auto* previewLayout = new QVBoxLayout(previewFrame);
    m_preview = new QLabel;
    m_preview->setObjectName(QStringLiteral("ImageKit2"));
    m_previewArea = new QScrollArea;
    m_previewArea->setWidget(m_preview);
    m_previewArea->setMinimumHeight(140);
    // The filter belongs to the dialog, so the captured this stays valid for it. WorkFile is read
    // at the click, not here; FormLoad gives it a new name on every opening.
    m_preview->installEventFilter(new PreviewClicks(this, [this] { openExternally(WorkFile); }));
    previewLayout->addWidget(m_previewArea);
    previewLayout->addWidget(wrappingLabel(QStringLiteral("ダブルクリックすると画像を開きます")));
    layout->addWidget(previewFrame);
    m_beforeSize->setText(sizeText(0));
    m_afterSize->setText(sizeText(0));
}

int dImageViewEx::SelectedSaveCategory() const {
    // The kinds are listed one by one because entry 3 of m_saveCategory is null. The result is -1
    // when no ribbon is pressed, which the set lookups take as the slot's own kind.
    for (int kind : {0, 1, 2, 4})
        if (m_saveCategory[kind]->isChecked())
            return kind;
    return -1;
}

// Looks up the set to encode with. Extend mode and the kinds 3 and 5 use MASTER; another kind uses
// its own entry, such as PARAMS2 for kind 2, and falls back to MASTER when that is missing.
// Category -1 means the kind of the slot ImgIndex. The reference points into Settings, so it must
// not be kept over a change of JpegParamSets.
const cJpegParams& dImageViewEx::JpegParamsFor(int category) const {
    // Static because it is returned by reference; it serves when even MASTER is missing.
    static const cJpegParams fallback;
    auto master = [&]() -> const cJpegParams& {
        const auto it = Settings.JpegParamSets.constFind(QStringLiteral("MASTER"));
        return it != Settings.JpegParamSets.cend() ? *it : fallback;
    };
    if (IsExtendMode)
        return master();
    const int kind = category == -1 ? ImageObject().Photo_GroupGet(ImgIndex) : category;
    if (kind == 3 || kind == 5)
        return master();
    const auto it = Settings.JpegParamSets.constFind(QStringLiteral("PARAMS") + QString::number(kind));
    return it != Settings.JpegParamSets.cend() ? *it : master();
}

namespace {
// The set a category's panel edits (nullptr when there is none).
cJpegParams* editedSet(cImageViewSettings& settings, bool extend, int category, int slotKind) {
    QString key = QStringLiteral("MASTER");
    if (!extend) {
        const int kind = category == -1 ? slotKind : category;
        if (kind != 3 && kind != 5)
            key = QStringLiteral("PARAMS") + QString::number(kind);
    }
    auto it = settings.JpegParamSets.find(key);
    return it != settings.JpegParamSets.end() ? &*it : nullptr;
}
} // namespace

void dImageViewEx::ShowJpegParams(int category) {
    // The setters below raise the same signals as a user's edit. Without this flag a half-filled
    // panel would be stored back into the set and an estimate would run for each control.
    IsShowingJpegParams = true;
    if (const cJpegParams* set = editedSet(Settings, IsExtendMode, category, ImageObject().Photo_GroupGet(ImgIndex))) {
        // Anything but 0 is shown as size priority; a stored 2, for example, selects button 1.
        const int priority = set->SavePriority() == 0 ? 0 : 1;
        m_priority[priority]->setChecked(true);
        savePriorityClicked(priority);
        m_quantum->setValue(set->JpegQuantum());
        // valueChanged stays silent when the value is the same as before, so the label is set here
        // too. It reads the slider back and so shows the value after the limit of 1 to 100.
        m_quantumLabel->setText(QString::number(m_quantum->value()));
        m_fileSize->setText(QString::number(set->JpegFileSize()));
        m_progressive->setChecked(set->JpegProgressive() != 0);
        // A value outside 0 to 2 has no button; the buttons then keep the state they had.
        if (set->JpegSubsamp() >= 0 && set->JpegSubsamp() <= 2)
            m_subsamp[set->JpegSubsamp()]->setChecked(true);
    }
    IsShowingJpegParams = false;
}

// Copies the panel into the set of the category. It reads whatever the controls show now, so it
// must run before ShowJpegParams fills them for another category.
void dImageViewEx::StoreJpegParams(int category) {
    cJpegParams* set = editedSet(Settings, IsExtendMode, category, ImageObject().Photo_GroupGet(ImgIndex));
    if (set == nullptr)
        return;
    if (m_priority[0]->isChecked())
        set->setSavePriority(0);
    else if (m_priority[1]->isChecked())
        set->setSavePriority(1);
    set->setJpegQuantum(std::int16_t(m_quantum->value() == 0 ? 75 : m_quantum->value()));
    // Val reads the leading digits, so "250" gives 250, and a zero or a negative number gives 0.
    // The next line stores 100 in place of 0 and cuts larger numbers to 9999.
    const int size = VbConvert::Val(m_fileSize->text()) > 0 ? int(VbConvert::Val(m_fileSize->text())) : 0;
    set->setJpegFileSize(std::int16_t(size == 0 ? 100 : std::min(size, 9999)));
    set->setJpegProgressive(m_progressive->isChecked() ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        if (m_subsamp[i]->isChecked())
            set->setJpegSubsamp(std::int16_t(i));
}

// Compares the controls with the stored set, so that ending an edit without a change costs no
// encoding. A category without a set counts as unchanged, since there is nowhere to store it.
bool dImageViewEx::JpegParamsChanged(int category) const {
    const cJpegParams* set =
        editedSet(const_cast<cImageViewSettings&>(Settings), IsExtendMode, category, ImageObject().Photo_GroupGet(ImgIndex));
    if (set == nullptr)
        return false;
    // With no button chosen the value is -1, which differs from a stored 0 or 1 and so counts as a
    // change.
    const int priority = m_priority[0]->isChecked() ? 0 : m_priority[1]->isChecked() ? 1 : -1;
    int sub = -1;
    for (int i = 0; i < 3; ++i)
        if (m_subsamp[i]->isChecked())
            sub = i;
    return priority != set->SavePriority() || m_quantum->value() != set->JpegQuantum()
           || int(VbConvert::Val(m_fileSize->text())) != set->JpegFileSize()
           || (m_progressive->isChecked() ? 1 : 0) != set->JpegProgressive() || sub != set->JpegSubsamp();
}

// The common end of every edit on the panel. The set is stored first because ShowSizeEstimate
// reads its values from Settings and not from the controls.
void dImageViewEx::OnJpegParamsEdited() {
    if (IsShowingJpegParams)
        return;
    // In extend mode the category plays no part, as both lookups go to MASTER.
    const int category = IsExtendMode ? -1 : SelectedSaveCategory();
    if (!JpegParamsChanged(category))
        return;
    StoreJpegParams(category);
    StartBusy(m_strips[0]);
    ShowSizeEstimate(category);
    EndBusy(m_strips[0]);
}

void dImageViewEx::savePriorityClicked(int index) {
    // Only the control of the chosen priority can be used: the slider for 0, the size box for 1.
    // This also has to happen while the panel is being filled, when the call below returns at
    // once.
    m_quantumFrame->setEnabled(index == 0);
    m_fileSize->setEnabled(index == 1);
    OnJpegParamsEdited();
}

void dImageViewEx::fileSizeEdited() { OnJpegParamsEdited(); }

// Runs on toggled, for the released ribbon as well as the pressed one. The button group releases
// the old ribbon before the new one reports its press, so the old category is stored from the
// controls before ShowJpegParams overwrites them.
void dImageViewEx::saveCategoryClicked(int index, bool pressed) {
    // The pressed ribbon is pale yellow by itself (Ribbon).
    if (!pressed) {
        StoreJpegParams(index);
        return;
    }
    m_saveDescription->setText(u'※' + categoryName(index) + QStringLiteral("画像の保存で使用する設定です"));
    ShowJpegParams(index);
    StartBusy(m_strips[0]);
    ShowSizeEstimate(index);
    EndBusy(m_strips[0]);
}

// ---- writing ----

bool dImageViewEx::WriteJpeg(const QString& path, int quality, int subsampling, int progressive, bool inMemoryOnly) {
    if (!HasImage()) {
        saveError(kNoImage);
        return false;
    }
    // The encoder is given 24-bit RGB. The converted picture replaces the shown one, so later
    // calls skip this step, and ApplyZoom is run again for the new picture at the same zoom.
    if (m_picture.format() != QImage::Format_RGB888) {
        QImage converted = m_picture.convertToFormat(QImage::Format_RGB888);
        if (converted.isNull()) {
            saveError(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：")
                      + QString::number(kEncodeFailed));
            return false;
        }
        m_picture = converted;
        ApplyZoom(ZoomMode, ZoomFactor, true);
    }
    JpegWriter::Options options;
    options.quality = quality;
    // Values outside 0 to 2 are encoded as 4:4:4.
    options.subsampling = subsampling >= 0 && subsampling <= 2 ? subsampling : JpegWriter::Sub444;
    options.progressive = progressive != 0;
    m_encoded = JpegWriter::encode(m_picture, options);
    int code = m_encoded.isEmpty() ? kEncodeFailed : 0;
    if (code == 0 && !inMemoryOnly) {
        // The old file stays until the new one is complete.
        QSaveFile file(AppEnv::nativePath(path));
        // The checks run in order and stop at the first failure: open, a complete write, then the
        // commit that puts the new file in place.
        if (!file.open(QIODevice::WriteOnly) || file.write(m_encoded) != m_encoded.size() || !SafeFile::commit(file))
            code = file.error() == QFileDevice::NoError ? int(QFileDevice::WriteError) : int(file.error());
    }
    if (code != 0) {
        saveError(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：") + QString::number(code));
        return false;
    }
    return true;
}

// Searches for a quality that meets targetKb and returns it, or 0 when there is no picture. The
// encoding goes to m_encoded, from which ShowSizeEstimate takes it without encoding again.
int dImageViewEx::FindQualityForSize(const QString&, int targetKb, int subsampling, int progressive) {
    m_ws->setBusy(true);
    setCursor(Qt::WaitCursor);
    // The window is locked during the search so that no command can change the picture under it.
    // The former state is put back at the end, so a window that was already disabled stays so.
    const bool wasEnabled = isEnabled();
    setEnabled(false);
    int quality = 0;
    if (HasImage()) {
        if (m_picture.format() != QImage::Format_RGB888)
            m_picture = m_picture.convertToFormat(QImage::Format_RGB888);
        m_encoded.clear();
        bool encodeFailed = false;
        // The header strip follows every try.
        quality = cJpegParams::FindQualityForSize(
            m_picture, targetKb, subsampling, progressive != 0, &m_encoded,
            [this](int tried) { m_strips[0]->setPercent(100 - tried); }, &encodeFailed);
        if (quality > 0)
            m_strips[0]->setPercent(100 - quality);
        if (encodeFailed)  // the writer's message; the caller adds the size message
            saveError(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：")
                      + QString::number(kEncodeFailed));
    }
    setEnabled(wasEnabled);
    unsetCursor();
    m_ws->setBusy(false);
    return quality;
}

// Returns the chosen path, or an empty one when the user cancels. The dialog starts in
// OutputDirectory when that is an existing folder, otherwise in the folder of TEMPSourcePath.
QString dImageViewEx::ChooseSaveFile() {
    FileChooser::SaveRequest request;
    request.title = QStringLiteral("名前を付けて保存");
    request.folder = !OutputDirectory.isEmpty() && QFileInfo(AppEnv::nativePath(OutputDirectory)).isDir()
                         ? AppEnv::nativePath(OutputDirectory)
                         : AppEnv::appPath(ImageObject().TEMPSourcePath());
    // The type list is the default extension list ("jpg", or "*;jpg" with all files).
    QStringList types;
    // For "*;jpg" the filter becomes "All Files (*);;JPG Files (*.jpg)". Empty parts are skipped,
    // and an empty list gets the JPG entry alone.
    for (const QString& ext : DefaultExtension.split(u';', Qt::SkipEmptyParts))
        types << (ext == u"*" ? QStringLiteral("All Files (*)")
                              : ext.toUpper() + QStringLiteral(" Files (*.") + ext + u')');
    request.filter = types.isEmpty() ? QStringLiteral("JPG Files (*.jpg)") : types.join(QStringLiteral(";;"));
    request.defaultSuffix = QStringLiteral("jpg");
    const QString chosen = FileChooser::saveFile(request, this);
    if (!chosen.isEmpty())
        AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    return chosen;
}

// m_storedComments follows the settings file, so it is updated only after the write has succeeded;
// after a failure it still holds the former comments.
bool dImageViewEx::WriteDefaultComments() {
    if (!Settings.Property.WriteComments(SystemDataFile))
        return false;
    for (int k = 0; k < cImageProperty::kKinds; ++k)
        for (int s = 0; s < cImageProperty::kSlots; ++s)
            m_storedComments[k][s] = Settings.Property.DefaultEasyComment[k][s];
    return true;
}

// Saves in a fixed order: path, quality, file, comments, database row. False means that
// saveCommand must not treat the picture as saved, even though the file may already be written
// when the row fails.
bool dImageViewEx::SaveImage(const QString& pathIn, const cJpegParams& params) {
    QString path = pathIn;
    if (path.isEmpty()) {
        if (!HasImage()) {
            saveError(kNoImage);
            return false;
        }
        path = ChooseSaveFile();
        // A cancelled dialog ends the save without a message.
        if (path.isEmpty())
            return false;
    }
    if (!IsExtendMode && !SlotFolder.isEmpty())
        QDir().mkpath(AppEnv::nativePath(SlotFolder));
    int quality = params.JpegQuantum();
    if (params.SavePriority() == 1) {
        // The search only finds the quality; WriteJpeg below encodes once more with it and writes
        // the file.
        quality = FindQualityForSize(WorkFile, params.JpegFileSize(), params.JpegSubsamp(), params.JpegProgressive());
        if (quality <= 0) {
            saveError(QStringLiteral("指定のファイルサイズに保存できません。\r\n"
                                     "画質を指定して保存するか、画像サイズを小さくしてください。"));
            return false;
        }
    }
    if (!WriteJpeg(path, quality, params.JpegSubsamp(), params.JpegProgressive(), false))
        return false;
    if (IsExtendMode)
        return true;
    // The picture is saved; default comments the settings file did not take are told.
    if (!WriteDefaultComments())
        saveError(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：75"));
    ImageTable::PhotoData_EasyCommentSet();
    // The slot gets its row only once its own file exists (a copy under another name
    // or the work file alone does not fill the slot); a row that could not be added
    // (its error was shown) leaves the slot unfilled: no save.
    if (QFileInfo(AppEnv::nativePath(TargetFile)).isFile()
        && !ImageTable::PhotoData_DBTroku(Number, ImgUpload ? PublishFlag::Yes : PublishFlag::No,
                                          ImgMember != 0 ? 1 : 0, ImgIndex, EazyCommentSymbol))
        return false;
    // The panel's texts end in the row; 原紙 and 地図 have no comment panel, their
    // columns stay as they are.
    if (ImgIndex != 0 && ImgIndex != 9)
        WriteImageComments();
    return true;
}

// Shows what a save with the category's set would give, without touching the target file. Both
// figures are blanked first, so an early return leaves no numbers from a former picture.
void dImageViewEx::ShowSizeEstimate(int category) {
    m_beforeSize->setText(sizeText(0));
    m_afterSize->setText(sizeText(0));
    if (m_shownPanel != 0 || !HasImage())
        return;
    const QFileInfo source(AppEnv::nativePath(SourceFile));
    // An empty source is left out as well; its size is the divisor of a bar below.
    if (!source.isFile() || source.size() == 0)
        return;
    const qint64 before = source.size();
    m_beforeSize->setText(sizeText(before));
    m_encoded.clear();
    const cJpegParams& set = JpegParamsFor(category);
    int quality = set.JpegQuantum();
    if (set.SavePriority() == 1) {
        quality = FindQualityForSize(WorkFile, set.JpegFileSize(), set.JpegSubsamp(), set.JpegProgressive());
        m_autoQuantum->setText(QString::number(quality));
        m_autoQuantum->setStyleSheet(quality > 0 ? QString() : QStringLiteral("color: #FF0000;"));
        if (quality < 1)
            return;
    } else if (!WriteJpeg(WorkFile, quality, set.JpegSubsamp(), set.JpegProgressive(), true)) {
        return;
    }
    const qint64 after = m_encoded.size();
    if (after == 0)
        return;
    m_afterSize->setText(sizeText(after));
    // The larger file fills its bar and the other is drawn in proportion. With 100000 bytes before
    // and 400000 after, the bars stand at 25 and 100 percent; the other way round they stand at
    // 100 and 25.
    if (before < after) {
        m_beforeBar->setPercent(int(before * 100 / after));
        m_afterBar->setPercent(100);
    } else {
        m_beforeBar->setPercent(100);
        m_afterBar->setPercent(int(after * 100 / before));
    }
    // The work file is written from the same encoding; the preview decodes it once the
    // figures are shown (only the latest estimate's picture is put up).
    m_preview->clear();
    QFile work(AppEnv::nativePath(WorkFile));
    const bool written = work.open(QIODevice::WriteOnly | QIODevice::Truncate) && work.write(m_encoded) == m_encoded.size();
    if (!written) {
        // the writer's message for a work file that cannot be written
        const int code = work.error() == QFileDevice::NoError ? int(QFileDevice::WriteError) : int(work.error());
        saveError(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：") + QString::number(code));
    } else {
        work.close();
        // Each estimate takes the next number. A queued preview whose number is no longer the
        // latest returns without decoding, as does one that runs after FormUnload has cleared
        // m_loaded.
        const int generation = ++m_previewGeneration;
        QTimer::singleShot(0, this, [this, generation, bytes = m_encoded] {
            if (generation != m_previewGeneration || !m_loaded)
                return;
            QImage saved;
            if (saved.loadFromData(bytes, "JPEG")) {
                m_preview->setPixmap(QPixmap::fromImage(saved));
                // The scroll area does not size its widget, so the label takes the picture's size
                // itself and the preview appears unscaled.
                m_preview->resize(saved.size());
            }
        });
    }
    m_strips[0]->setPercent(100);
}

// ---- the save command ----

void dImageViewEx::saveCommand() {
    ToolState = ToolNone;
    m_bar->setTag(QStringLiteral("ID_Save"), QString());
    if (!SaveImage(TargetFile, JpegParamsFor(-1))) {
        m_bar->setTag(QStringLiteral("ID_Save"), kFailedMark);
        return;
    }
    mWin32Api::SetFileTimeNow(AppEnv::nativePath(TargetFile));
    if (!IsExtendMode) {
        // The plan file of the slot goes when a new picture has been saved in its place, and only
        // after that save has succeeded.
        if (IsNewImage) {
            const QString plan = AppEnv::nativePath(ImageObject().PlanPath(Number, ImgIndex));
            if (QFileInfo::exists(plan)) {
                // Windows refuses to delete a read-only file, so the write permission is set
                // first.
                QFile::setPermissions(plan, QFile::permissions(plan) | QFile::WriteOwner);
                QFile::remove(plan);
            }
        }
        if (IImageOwner* owner = IImageOwner::of(OwnerWindow.data())) {
            owner->UpdateGazouCode(Number, ImgIndex, Class, QStringLiteral("1"), QStringLiteral("画像保存"));
            owner->UpdateGazouScroll_Add(Number, ImgIndex);
        }
    }
    // Both flags are cleared before close(), so whatever runs on closing finds the picture saved.
    IsModified = false;
    IsNewImage = false;
    markBuildingChanged();
    if (!KeepOpenAfterSave)
        close();
}
