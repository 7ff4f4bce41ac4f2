// fHpFlash: editing the slides: the slide list grid and the thumbnails kept in step,
// the command states of the selection, reordering, the photo slot of a property slide,
// opening a slide, and the slide text panel.
#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "core/os/mGuid.h"
#include "image/viewer/dImageViewExRequest.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "ui/WindowRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/register/IEstMast.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "web/flash/cHpFlashManager.h"
#include "webui/flash/cLVWFlashThumb.h"
#include "webui/flash/fHpFlash.h"

namespace {

// Shown in the boxes while no slide is chosen. StoreSlideTexts compares against this exact text to
// avoid saving it as a slide's own, so both uses must share the constant.
const QString kPlaceholder = QStringLiteral("画像を選択してください");
// Runs parallel to kSubNames: box i shows and stores the sub item at the same index. Index 3 is
// the link address, which StoreSlideTexts treats differently from the three texts, so keep it
// last.
const char* const kTextBoxes[] = {"txtDispText1", "txtDispText2", "txtDispText3", "txtLinkAddr"};
const char* const kSubNames[] = {"disp1", "disp2", "disp3", "link"};

// Finds a slide by key without regard to case. An empty key or an unknown one gives an empty
// entry, so each caller tests the result before using it.
cGroupItems::Entry slideOf(cHpFlashManager& manager, const QString& key) {
    if (key.isEmpty())
        return {};
    for (const auto& s : manager.ThumbList().GroupItems())
        if (s->Key().compare(key, Qt::CaseInsensitive) == 0)
            return s;
    return {};
}

// Matches the name exactly and gives an empty pointer when the slide has no such sub item.
std::shared_ptr<cSubItem> subOf(cGroupItem& slide, const char* name) {
    for (const auto& sub : slide.SubItems())
        if (sub->Name() == QLatin1String(name))
            return sub;
    return {};
}

// Needs both a photo slot and a property number. A slide with just one of them is neither a
// property slide here nor editable in ShowSlideTexts, which wants both to be zero or less.
bool isPropertySlide(const cGroupItem& s) { return s.Using() > 0 && s.Number() > 0; }

// Row 0 is the header, so the search starts at 1 and a result above 0 is a slide's row. A missing
// Key column leaves c at -1, the loop does not run, and -1 comes back. Unlike slideOf, the
// comparison minds case.
int rowOfKey(FlexGrid& grid, const QString& key) {
    const int c = grid.ColIndex(QStringLiteral("Key"));
    for (int r = 1; c >= 0 && r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, c) == key)
            return r;
    return -1;
}

// With add the row joins the selection and the current row stays where it is; without it the row
// becomes the whole selection and the current one.
void selectRow(FlexGrid& grid, int row, bool add) {
    // The grid counts its header as row 0 and the model does not: grid row 3 is model row 2.
    const QModelIndex index = grid.model()->index(row - 1, 0);
    grid.selectionModel()->select(index, (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                                             QItemSelectionModel::Rows);
    if (!add) {
        grid.setRow(row);
        grid.setCol(1);
    }
}

} // namespace

void fHpFlash::wireSlideList() {
    VSFlexGridL->setSelectionMode(FlexGrid::SelListBox);
    VSFlexGridL->installEventFilter(this);
    connect(VSFlexGridL, &FlexGrid::Click, this, [this] { VSFlexGridL_Click(); });
    connect(VSFlexGridL, &FlexGrid::DblClick, this, [this] { OpenSlide(); });
    // A press of either button moves the list's current row as a click does, also when it
    // is dragged or released on another row: the thumbnails follow (before the menu of a
    // right press), so the commands act on the row the press reached.
    connect(VSFlexGridL, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool&) {
        // Remembers the current row and the selected rows before the press changes them; MouseUp
        // compares against this pair.
        if (button == 1 || button == 2)
            m_listBeforeInput = {VSFlexGridL->Row(), VSFlexGridL->SelectedRows()};
    });
    connect(VSFlexGridL, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button != 1 && button != 2)
            return;
        // A first value of -1 means no press was recorded. An equal pair means nothing moved, and
        // following it would needlessly set the thumbnails again.
        if (m_listBeforeInput.first >= 0 && m_listBeforeInput != qMakePair(VSFlexGridL->Row(), VSFlexGridL->SelectedRows()))
            followSlideList();
        // Cleared after each release, because eventFilter uses the same pair for the keyboard and
        // records a new state only while it is -1.
        m_listBeforeInput = {-1, {}};
        if (button == 2) {
            UpdateToolStates();
            m_slideTools->showPopup(QStringLiteral("ID_PopupMenu"), QCursor::pos());
        }
    });
}

// ---- following the selection ----

void fHpFlash::ThumbClick(const QString& key) {
    // followSlideList holds this flag while it sets the thumbnails, so a click reported back in
    // the meantime ends here instead of moving the list again.
    if (m_following || !m_thumbnail)
        return;
    m_following = true;
    // Clears the list and rebuilds a multiple selection. It comes before the clicked row is
    // selected, as the clearing would otherwise undo that.
    SyncGridSelection();
    const int row = rowOfKey(*VSFlexGridL, key);
    if (row > 0) {
        VSFlexGridL->ShowCell(row, 1);
        selectRow(*VSFlexGridL, row, m_thumbnail->IsMultiSelected());
    }
    // Dropped before the tool states and texts are brought up to date; both read the selection
    // that is now settled on both sides.
    m_following = false;
    UpdateToolStates();
    ShowSlideTexts();
}

// For a single selection this just clears the list, and ThumbClick then selects the one row. Keys
// that have no row in the list are passed over.
void fHpFlash::SyncGridSelection() {
    VSFlexGridL->selectionModel()->clearSelection();
    if (!m_thumbnail->IsMultiSelected())
        return;
    for (const QString& key : m_thumbnail->SelectedThumbs())
        if (const int row = rowOfKey(*VSFlexGridL, key); row > 0)
            selectRow(*VSFlexGridL, row, true);
}

void fHpFlash::VSFlexGridL_Click() {
    // A click on the header, row 0, or outside the cells chooses no slide.
    if (VSFlexGridL->MouseRow() < 1 || VSFlexGridL->MouseCol() < 0)
        return;
    followSlideList();
}

// The counterpart of ThumbClick: here the list leads and the thumbnails follow. It does nothing
// while the list holds just its header or has no current data row.
void fHpFlash::followSlideList() {
    FlexGrid* g = VSFlexGridL;
    if (!m_thumbnail || g->Rows() <= 1 || g->Row() < 1)
        return;
    const int c = g->ColIndex(QStringLiteral("Key"));
    m_following = true;
    // The current row's thumbnail is set first; the further ones are marked one by one when more
    // than one row is selected. With rows 2, 3 and 5 selected and 5 current, slide 5 is set, then
    // 2, 3 and 5 are marked.
    m_thumbnail->setSelected(g->TextMatrix(g->Row(), c));
    const QList<int> rows = g->SelectedRows();
    if (rows.size() > 1)
        for (int r : rows)
            m_thumbnail->setMultiSelected(g->TextMatrix(r, c));
    m_following = false;
    UpdateToolStates();
    ShowSlideTexts();
}

// Derives the commands from the selection in three steps: deleting and the select menu need at
// least one slide, ordering exactly one, and the photo slot exactly one that is a property slide.
// Commands that disable tools while they run rely on this to enable them again.
void fHpFlash::UpdateToolStates() {
    ToolBar& t = *m_slideTools;
    const QStringList order{QStringLiteral("ID_OrderMenu"), QStringLiteral("ID_OrderPrev"), QStringLiteral("ID_OrderNext"),
                            QStringLiteral("ID_OrderFirst"), QStringLiteral("ID_OrderLast")};
    const QStringList change{QStringLiteral("ID_ChangeMenu"), QStringLiteral("ID_ChangePrev"), QStringLiteral("ID_ChangeNext")};
    const bool one = m_thumbnail && m_thumbnail->IsSelected() && !m_thumbnail->IsMultiSelected();
    // With several slides selected the entry stays empty, so property becomes false and the photo
    // commands are disabled.
    const auto slide = m_thumbnail && one ? slideOf(*m_manager, m_thumbnail->selected()) : cGroupItems::Entry();
    const bool property = slide && isPropertySlide(*slide);
    t.setEnabled(QStringLiteral("ID_Delete"), m_thumbnail && m_thumbnail->IsSelected());
    t.setEnabled(QStringLiteral("ID_SelectMenu"), m_thumbnail && m_thumbnail->IsSelected());
    for (const QString& id : order)
        t.setEnabled(id, one);
    for (int i = 0; i < 4; ++i)
        if (auto* b = findChild<QPushButton*>(QStringLiteral("pbOrder(%1)").arg(i)))
            b->setEnabled(one);
    for (const QString& id : change)
        t.setEnabled(id, property);
    for (int i = 1; i <= 20; ++i)
        t.setEnabled(QStringLiteral("ID_Change_Photo") + QString::number(i), property);
    // The menu shows the name of the slot in use, and the photo tool with the same caption is
    // marked. Names are compared because the tools' numbers 1 to 20 are not the slot numbers.
    if (property) {
        const QString name = cHpFlashManager::ConvImageIndexToName(slide->Using());
        t.tool(QStringLiteral("ID_ChangeMenu"))->setText(name);
        for (int i = 1; i <= 20; ++i) {
            const QString id = QStringLiteral("ID_Change_Photo") + QString::number(i);
            if (t.tool(id)->text() == name) {
                if (t.toolState(id) == 0) {
                    // Holds back the tool bar's signals while the mark is set by code, so it is
                    // not reported as if the user had chosen a photo.
                    const QSignalBlocker quiet(&t);
                    t.setToolState(id, 1);
                }
                break;
            }
        }
    }
}

// ---- reordering ----

void fHpFlash::pbOrder_Click(int index) {
    // Moving is defined for one slide; with none or several selected the order stays.
    if (!m_thumbnail->IsSelected() || m_thumbnail->IsMultiSelected())
        return;
    const auto chosen = slideOf(*m_manager, m_thumbnail->selected());
    if (!chosen)
        return;
    // The order commands rest while the slides move.
    ToolBar& t = *m_slideTools;
    for (const char* id : {"ID_OrderMenu", "ID_OrderPrev", "ID_OrderNext", "ID_OrderFirst", "ID_OrderLast"})
        t.setEnabled(QString::fromLatin1(id), false);
    for (int i = 0; i < 4; ++i)
        if (auto* b = findChild<QPushButton*>(QStringLiteral("pbOrder(%1)").arg(i)))
            b->setEnabled(false);
    QList<cGroupItems::Entry> slides;
    // Slides whose Action is 4 or more take no part and keep their order numbers. Setting bit 1
    // below keeps a value under 4 there, so a moved slide still takes part the next time.
    for (const auto& s : m_manager->ThumbList().GroupItems())
        if (s->Action() < 4)
            slides << s;
    // Positions must follow the order numbers, since neighbours are exchanged by position. The
    // stable sort leaves slides with equal numbers in list order.
    std::stable_sort(slides.begin(), slides.end(), [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    int at = int(slides.indexOf(chosen));
    // Each step exchanges the order numbers of the slide and its neighbour.
    const auto swap = [&](int a, int b) {
        // The two slides trade their existing numbers, so no new number arises and gaps stay. Bit
        // 1 of Action is set on both and the other bits are kept. The list entries are swapped
        // too, so the next step finds the right neighbour.
        const qint32 order = slides[a]->Order();
        slides[a]->setOrder(slides[b]->Order());
        slides[b]->setOrder(order);
        slides[a]->setAction(slides[a]->Action() | 1);
        slides[b]->setAction(slides[b]->Action() | 1);
        slides.swapItemsAt(a, b);
    };
    const int last = int(slides.size()) - 1;
    // Index 0 moves to the front, 1 one place back, 2 one place on, 3 to the end. Moving C to the
    // front of A=10, B=20, C=30 first gives C=20, B=30, then C=10, A=20: the others keep their
    // sequence.
    if (index == 0)
        for (; at > 0; --at)
            swap(at, at - 1);
    else if (index == 1 && at > 0)
        swap(at, at - 1);
    else if (index == 2 && at < last)
        swap(at, at + 1);
    else if (index == 3)
        for (; at < last; ++at)
            swap(at, at + 1);
    // Order matters here: the thumbnails take the new order first, then the list is updated, and
    // last the commands disabled above get their states back.
    m_thumbnail->OrderChange();
    ThumbChangeCountGrid();
    UpdateToolStates();
}

// ---- the photo slot of a property slide ----

void fHpFlash::ChangePhotoTool(const QString& id) {
    // A further call while a picture is being changed returns at once, before the output folder is
    // checked again.
    if (m_changing || !CheckOutputFolder())
        return;
    m_changing = true;
    // The photo-slot commands rest while the picture changes.
    ToolBar& t = *m_slideTools;
    t.setEnabled(QStringLiteral("ID_ChangePrev"), false);
    t.setEnabled(QStringLiteral("ID_ChangeNext"), false);
    for (int i = 1; i <= 20; ++i)
        t.setEnabled(QStringLiteral("ID_Change_Photo") + QString::number(i), false);
    // Without a slide both numbers stay 0, so the test before ChangeSlidePicture fails and the
    // picture is left alone.
    const auto slide = slideOf(*m_manager, m_thumbnail->selected());
    const std::int32_t number = slide ? slide->Number() : 0;
    const int using_ = slide ? slide->Using() : 0;
    int target = -1;
    // Stepping covers slots 4 to 8 and 13 to 27 and jumps the gap between them: back from 14 leads
    // to 13, then 8, then 7; on from 8 leads to 13. At 4 or 27 the target stays -1 and nothing
    // changes.
    if (id == u"ID_ChangePrev") {
        if (using_ > 4)
            target = using_ == 13 ? 8 : using_ - 1;
    } else if (id == u"ID_ChangeNext") {
        if (using_ < 27)
            target = using_ == 8 ? 13 : using_ + 1;
    } else {
        // The tool's caption is the slot's name, so captions must stay names that
        // ConvImageNameToIndex knows. Choosing the slot already in use resets the target to -1,
        // which saves loading the same picture again.
        target = cHpFlashManager::ConvImageNameToIndex(m_slideTools->tool(id)->text());
        if (target == using_)
            target = -1;
    }
    if (number > 0 && using_ > 0 && target > 0)
        ChangeSlidePicture(number, target);
    UpdateToolStates();  // enabled again as the slide shown allows
    m_changing = false;
}

// Puts the picture of another slot into the selected slide. The property is looked up first, as it
// may have been deleted since the slide was made; a slot without a picture path leaves the slide
// unchanged, without a message.
void fHpFlash::ChangeSlidePicture(std::int32_t number, int slot) {
    try {
        if (!m_manager->FindDataExists(number)) {
            MsgBox::show(QStringLiteral("物件が見つかりません。削除された可能性があります。"), MsgBox::vbExclamation,
                         QStringLiteral("エラー"), this);
            return;
        }
        const QString file = m_manager->GetImagePath(number, slot);
        if (file.isEmpty())
            return;
        // The slide's name joins the property number and the slot's name: number 123 gives 物件:123-
        // followed by that name.
        const QString name = QStringLiteral("物件:") + QString::number(number) + u'-' + cHpFlashManager::ConvImageIndexToName(slot);
        if (m_thumbnail->Change(file, number, slot, name)) {
            // The slide is looked up anew after the change, and its property data is read for the
            // entry now in the list.
            if (const auto slide = slideOf(*m_manager, m_thumbnail->selected()))
                m_manager->GetProperty(*slide);
            ThumbChangeCount(m_thumbnail->Count());
        }
    } catch (const AppError& e) {
        // The error must end here: ChangePhotoTool clears m_changing after this call, and an
        // exception passing through it would leave the photo commands blocked.
        MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + u'\n' + e.description(), MsgBox::vbCritical,
                     QString(), this);
    }
}

// ---- opening a slide ----

void fHpFlash::OpenSlide() {
    // Takes one of two ways for the single selected slide: a property slide opens the property's
    // register, another slide its picture in the image editor.
    if (!CheckOutputFolder())
        return;
    if (!m_thumbnail->IsSelected() || m_thumbnail->IsMultiSelected())
        return;
    const auto slide = slideOf(*m_manager, m_thumbnail->selected());
    if (!slide)
        return;
    if (!isPropertySlide(*slide)) {
        OpenPictureSlide(slide->Value().toString());
        return;
    }
    WaitPointer wait;
    // The window takes no input while the register is being opened, so a second double click
    // cannot open it again.
    setEnabled(false);
    QWidget* editor = IEstMast::ShowSingle(slide->Number(), false, this);
    setEnabled(true);
    // Without an editor the window must stay visible, since there is then no closing register to
    // bring it back.
    if (editor != nullptr)
        hide();   // the register shows this window again when it closes
}

// A picture slide opens in the image editor over a copy; a saved edit comes back into
// the slide, a picture deleted there removes the slide.
void fHpFlash::OpenPictureSlide(const QString& picture) {
    const QString temp = AppEnv::nativePath(AppFolder() + QStringLiteral("Temp\\"));
    // A new GUID as the name keeps copies apart, also from one that an earlier failed save left in
    // the folder.
    const QString copy = temp + mGuid::CreateGuidString() + QStringLiteral(".jpg");
    QDir().mkpath(temp);
    // QFile::copy does not overwrite, so a file of that name has to go first. If the copy fails,
    // the method ends before the editor opens and the slide is untouched.
    QFile::remove(copy);
    if (!QFile::copy(AppEnv::nativePath(picture), copy))
        return;
    dImageViewExRequest r;
    r.entry = dImageViewExRequest::Entry::ExtendViewDlg;
    r.Owner = this;
    r.FileName = copy;
    r.Edit = true;
    r.SystemDataFile = SettingsPaths::sysDatFile();
    r.Edition = EditionType != 0 ? QStringLiteral("B") : QString();
    r.Symbol = EditionType != 0 ? m_currentKind : -1;
    // The editor's temporary, start and output folders are all the one that holds the copy, not
    // the folder of the slide's own picture.
    r.TempDirectory = r.InitDirectory = r.OutputDirectory = temp;
    r.MailType = ConfigSetting.OutlookMode;
    r.AllowExifLatLong = false;
    setEnabled(false);
    QWidget* opened = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, r, opened);
    setEnabled(true);
    // The copy's existence is the only answer read from the editor: still there means take it
    // over, edited or not; gone means the user deleted the picture. The editor must therefore have
    // finished when open returns.
    if (QFileInfo::exists(copy)) {
        // The edited copy replaces the slide's picture whole; a copy that fails keeps the
        // old picture and leaves the edited copy in the temporary folder.
        try {
            SafeFile::copy(copy, AppEnv::nativePath(picture), QStringLiteral("fHpFlash.OpenPictureSlide"));
        } catch (const AppError& e) {
            showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpFlash.OpenPictureSlide"), .parent = this});
            show();
            return;
        }
        // Removed after the slide's picture has been replaced, because on a failure the copy is
        // the one place that holds the edit.
        QFile::remove(copy);
        m_thumbnail->Refresh(true);
    } else {
        m_thumbnail->Delete(true);
    }
    show();
}

void fHpFlash::Check_Est_Status() {
    try {
        // A failure is shown but does not stop the method: the thumbnails, the count and the
        // window are still brought back. cmbSyubetu_Click runs no query as long as the kind is
        // unchanged.
        m_manager->RefreshList(true);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + u'\n' + e.description(), MsgBox::vbCritical,
                     QString(), this);
    }
    m_thumbnail->Refresh(true);
    ThumbChangeCount(m_thumbnail->Count());
    cmbSyubetu_Click();
    show();
}

// ---- the slide text panel ----

void fHpFlash::filterTextKey(int& keyAscii) {
    // The filter is made at the first key press and reused. Its pattern names the half-width and
    // full-width bar, the same two characters cleanTextBox removes.
    if (!m_keyFilter)
        m_keyFilter = std::make_unique<cAsciiCode>();
    m_keyFilter->StyleReset();
    m_keyFilter->setPressChar(QStringLiteral("[!|｜]"));
    m_keyFilter->KeyAsciiConv(keyAscii, true);
}

// Removes bars and line breaks that reached the box without passing the key filter, such as pasted
// text.
void fHpFlash::cleanTextBox(QLineEdit* box) {
    QString text = box->text();
    for (const QString& unwanted : {QStringLiteral("|"), QStringLiteral("｜"), QStringLiteral("\r"), QStringLiteral("\n")})
        text.remove(unwanted);
    // setText clears the undo history and moves the cursor to the end, so it is called just when
    // something was removed. The old cursor position is then limited to the new length: "a|b" with
    // the cursor at 3 becomes "ab" with the cursor at 2.
    if (text != box->text()) {
        const int at = box->cursorPosition();
        box->setText(text);
        box->setCursorPosition(qMin(at, int(text.size())));
    }
}

// Fills the text panel for the selected slide, first saving what was typed for the slide shown
// before. Each way through reaches the end, where the boxes get their read-only state and drawing
// is switched on again.
void fHpFlash::ShowSlideTexts() {
    if (!frEdit || !m_thumbnail)
        return;
    frEdit->setUpdatesEnabled(false);
    auto* note = frEdit->findChild<QLabel*>(QStringLiteral("pnDisp"));
    note->setText(QStringLiteral("※物件を選択した場合は編集出来ません。"));
    bool editable = false;
    QList<QLineEdit*> boxes;
    for (const char* name : kTextBoxes)
        boxes << frEdit->findChild<QLineEdit*>(QString::fromLatin1(name));
    const auto placeholders = [&] {
        for (QLineEdit* b : boxes)
            b->setText(kPlaceholder);
    };
    if (m_thumbnail->Count() <= 0) {
        placeholders();
    } else {
        // Must come before the boxes are filled, or the texts typed for the previous slide would
        // be overwritten unsaved.
        if (!m_shownSlide.isEmpty())
            StoreSlideTexts(m_shownSlide);
        const auto slide = slideOf(*m_manager, m_thumbnail->selected());
        if (!slide) {
            // m_shownSlide keeps the previous key here. The next call stores the boxes under that
            // key, and the placeholder in them is what keeps StoreSlideTexts from changing that
            // slide.
            placeholders();
        } else {
            m_manager->CreateInformations(*slide);
            m_shownSlide = slide->Key();
            // Texts can be typed just for a slide that has neither a photo slot nor a property
            // number. StoreSlideTexts applies the same test, and the two must stay in step.
            editable = slide->Using() <= 0 && slide->Number() <= 0;
            if (editable)
                note->setText(QStringLiteral("※入力してください。"));
            for (int i = 0; i < 4; ++i) {
                const auto sub = subOf(*slide, kSubNames[i]);
                boxes[i]->setText(sub ? sub->Value().toString() : QString());
            }
        }
    }
    for (QLineEdit* b : boxes) {
        b->setReadOnly(!editable);
        if (b->objectName() == u"txtLinkAddr")
            b->setAttribute(Qt::WA_InputMethodEnabled, false);  // an address: no input method
        QPalette palette = b->palette();
        // Base is set from ToolTipBase or Button, two roles left unchanged, so switching between
        // editable and read-only gives the same two colours each time.
        palette.setColor(QPalette::Base, editable ? palette.color(QPalette::ToolTipBase) : palette.color(QPalette::Button));
        b->setPalette(palette);
    }
    frEdit->setUpdatesEnabled(true);
}

// Writes the boxes into the slide with this key, which must be the slide they were filled for. A
// slide that is gone or belongs to a property is left alone.
void fHpFlash::StoreSlideTexts(const QString& key) {
    const auto slide = slideOf(*m_manager, key);
    if (!slide || slide->Using() > 0 || slide->Number() > 0)
        return;
    for (int i = 0; i < 4; ++i) {
        const QString text = frEdit->findChild<QLineEdit*>(QString::fromLatin1(kTextBoxes[i]))->text().trimmed();
        // The placeholder means that no slide filled this box, so it is not a text to save. At
        // index 3, the last box, there is nothing left to do.
        if (text == kPlaceholder) {
            if (i == 3)
                return;
            continue;
        }
        const auto sub = subOf(*slide, kSubNames[i]);
        if (!sub || sub->Value().toString().compare(text, Qt::CaseInsensitive) == 0)
            continue;
        // Reached just for a sub item that exists and whose text changed, so unchanged ones keep
        // their action. The link is stored as typed apart from outer spaces; the three texts go
        // through AdjustString.
        sub->setAction(1);
        sub->setValue(i == 3 ? text : m_manager->AdjustString(text));
    }
}
