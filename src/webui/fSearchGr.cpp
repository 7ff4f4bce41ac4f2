// The search-condition group register: tab 1, the groups and their members.
#include "webui/fSearchGr.h"
#include "ui/PictureKey.h"

#include "core/input/cTabOrder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QPixmap>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/os/FileJournal.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/InputText.h"
#include "platform/vb/VbError.h"
#include "platform/db/Recordset.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "ui/FormIcon.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "webui/fSearchGrRequest.h"

namespace {

// NewGroup gives this name to a fresh group, or this name with a number in brackets when it is
// taken. It also filters the stored names by this prefix, so the text serves both as the default
// and as the search key.
const QString kBaseName = QStringLiteral("新しいグループ名");
// The text boxes take 255 bytes of the Japanese code page (a full-width character two).
constexpr int kFieldBytes = 255;

// The focus look of a text box (HighlightField) while the user works in it, and its
// length limits; off again when he leaves it (UnhighlightField: a box disabled
// meanwhile keeps its locked look).
void showFocusLook(QWidget* box, bool focused) {
    // Called through InputText::followFocus for the boxes of both tabs. The three casts are
    // independent tests, not alternatives: a VbTextBox is also a QLineEdit and gets both the
    // character and the byte limit, the plain bulk-check box gets just 255 characters, and a
    // VbTextArea just the byte limit.
    if (focused) {
        box->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
        if (auto* area = qobject_cast<VbTextArea*>(box))
            area->setMaxByteLength(kFieldBytes);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setMaxLength(255);
        if (auto* limited = qobject_cast<VbTextBox*>(box))
            limited->setMaxByteLength(kFieldBytes);
    } else {
        // The enabled state is read at the moment the focus leaves, because a box that
        // EnableGroupFields or EnableSearchPageFields switched off while it had the focus must end
        // grey and not white.
        box->setStyleSheet(box->isEnabled() ? QString() : QStringLiteral("background-color: #E0E0E0;"));
    }
}
// Index i means the same field here, in kColumns, in groupText/setGroupText and in m_loaded: 0 to
// 2 are the line edits in m_fields, 3 is the description area. An entry inserted or moved in one
// place has to be changed in all of them.
const char* const kFieldNames[] = {"txtGrName", "txtTitleGr", "txtNameGr", "txtDescriptionGr"};
const char16_t* const kColumns[] = {u"グループ名", u"タイトル", u"表示名", u"説明"};

void showError(const AppError& e, QWidget* parent) {
    MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：")
                     + e.description(),
                 MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("エラー情報"), parent);
}

// A chosen icon becomes the record's own only when the record is saved: copied whole
// beside its home path before the save's transaction, the rename recorded in that
// transaction's journal, renamed into place after the commit (else, killed or refused,
// at the next start); once in place the chosen path is the home path. A copy whose save
// did not write goes. A chosen file that cannot be copied raises the file error, so the
// save stops before it writes.
class ChosenIcon {
public:
    // An empty path (no icon) or the home path (icon unchanged) leaves m_staged empty. That empty
    // string is the sign the other methods go by: record then adds nothing, adopt just closes the
    // journal and the destructor removes nothing.
    ChosenIcon(QString& chosen, const QString& home) : m_chosen(chosen), m_home(home) {
        if (chosen.isEmpty() || chosen == home)
            return;
        m_target = AppEnv::nativePath(home);
        QDir().mkpath(QFileInfo(m_target).absolutePath());
        // The copy is staged under a private name derived from the target, and the rename in adopt
        // replaces the target as one step. Until then the record's present icon stays as it is.
        const QString staged = ProcessFiles::privatePath(m_target);
        const QString source = AppEnv::nativePath(chosen);
        QString error;
        bool diskFull = false;
        // The error number is chosen in this order: a source that does not exist gives 53,
        // otherwise a full disk gives 61, otherwise 75. The chosen path and the copy's own error
        // text are appended, so the message box of the save names the file concerned.
        if (!ProcessFiles::copyInto(source, staged, &error, &diskFull)) {
            // The save stops before its transaction: nothing is written without the icon.
            const int number = !QFileInfo::exists(source) ? 53 : diskFull ? 61 : 75;
            throw VbError(number, VbError::describe(number) + QStringLiteral("\r\n") + chosen
                                      + (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error),
                          QStringLiteral("fSearchGr.ChosenIcon"));
        }
        // Set last, so that a non-empty m_staged stands for a copy that succeeded. When the
        // constructor throws above, the destructor does not run at all.
        m_staged = staged;
    }
    // This covers the ways out of a save on which adopt was not reached: an exception after the
    // copy, or an UPDATE that met no row. After adopt the name is empty and nothing is deleted
    // here.
    ~ChosenIcon() {
        if (!m_staged.isEmpty())
            QFile::remove(m_staged);
    }
    // A second object with the same staged name would delete the file under the first one, so the
    // copy has exactly one owner.
    ChosenIcon(const ChosenIcon&) = delete;
    ChosenIcon& operator=(const ChosenIcon&) = delete;
    // To be called between the UPDATE and tx.commit(), as both saves do. The move is then owed
    // exactly when the record was written; recorded after the commit it could be lost if the
    // program ended in between.
    void record(FileJournal& journal) const {
        if (!m_staged.isEmpty())
            journal.addMove(m_staged, m_target);
    }
    // After the commit: the icon into place; what could not be done is left to the
    // journal (finish() tries again, the next start too).
    void adopt(FileJournal& journal) {
        // The journal is closed here too, although no move was added: both saves create one
        // whether or not an icon was chosen.
        if (m_staged.isEmpty()) {
            journal.done();
            return;
        }
        // Writing the home path back into the window's member makes the change test see the icon
        // as unchanged, since IsGroupChanged and IsSearchPageChanged compare the member with that
        // path.
        if (ProcessFiles::replace(m_staged, m_target)) {
            m_chosen = m_home;
            journal.done();
        } else {
            journal.finish();
        }
        // Cleared on both branches: after the rename the name is used up, and after a failed one
        // the file belongs to the journal, which still needs it. With the name left in place the
        // destructor would delete it.
        m_staged.clear();
    }

private:
    // A reference to the window's m_groupIcon or m_pageIcon, which adopt changes. The object lives
    // inside one save call, so the window's member outlasts it.
    QString& m_chosen;
    QString m_home, m_target, m_staged;
};

} // namespace

// The request's content is not used. The window runs modally on the stack and is gone when exec
// returns, which is why the factory hands back no widget.
void fSearchGr::registerWindow() {
    WindowRegistry::registerFactory<fSearchGrRequest>([](const FeatureRequest& from, const fSearchGrRequest&) -> QWidget* {
        fSearchGr w(from.menu);
        w.exec();
        return nullptr;
    });
}

// Group 7 has its icon at Html\option\srch\searchgr7.jpg under the program folder. The page icons
// of PageIconPath lie in the same folder, kept apart by prefix and extension. The path also serves
// as the mark of an unchanged icon: m_groupIcon equal to it means that nothing new was chosen.
QString fSearchGr::IconPath(qint32 groupNumber) {
    return AppFolder() + QStringLiteral("Html\\option\\srch\\searchgr") + QString::number(groupNumber) + QStringLiteral(".jpg");
}

// Defined here, where cTabOrder is a complete type, because destroying m_tabOrder needs its full
// definition.
fSearchGr::~fSearchGr() = default;

// The order matters: the loaders write into the widgets, so buildControls runs first, and the list
// and the member grid must be filled before selectPosition opens a group, because OpenGroup sets
// its ticks on the rows already in the grid.
fSearchGr::fSearchGr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fSearchGr"));
    setWindowTitle(QStringLiteral("検索条件グループ設定"));
    FormIcon::set(*this);
    buildControls();
    LoadGroupData();
    if (m_list->count() > 0)
        selectPosition(0);
    else
        EnableGroupFields(false);
    LoadSearchList();
    if (m_searches->count() > 0) {
        // Moving the current row by code updates no more than the tooltip, so the first search has
        // to be opened explicitly. The same pair of calls stands in SwitchSearchKind.
        m_searches->setCurrentRow(0);
        OpenSearch(0);
    } else
        EnableSearchPageFields(false);
    m_tabs->setCurrentIndex(0);
}

// Builds both tabs and the bottom row and wires them up. The object names set here are a contract:
// other methods fetch buttons and boxes with findChild by name, and SetTabOrder lists them by
// name, so a renamed widget must be renamed there as well.
void fSearchGr::buildControls() {
    auto* top = new QVBoxLayout(this);
    auto* tabs = m_tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("ssSys"));
    top->addWidget(tabs, 1);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("検索条件グループ"));
    auto* grid = new QGridLayout(page);

    // the three kind buttons stand in their captioned frame
    auto* kindFrame = new QGroupBox(QStringLiteral("モード切替"), page);
    kindFrame->setObjectName(QStringLiteral("frmMode"));
    auto* modes = new QHBoxLayout(kindFrame);
    auto* group = new QButtonGroup(this);
    const QStringList kinds{QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(kindFrame);
        b->setObjectName(QStringLiteral("opSyu(%1)").arg(i));
        b->setText(kinds[i]);
        b->setCheckable(true);
        group->addButton(b, i);
        modes->addWidget(b);
        m_kinds << b;
        // Choosing a kind releases the old button, which also emits toggled, with down false; that
        // half is ignored. m_switching is set while SwitchKind puts the old button back after a
        // refused save, so that this does not start another switch.
        connect(b, &QToolButton::toggled, this, [this, i](bool down) {
            if (down && !m_switching)
                SwitchKind(i);
        });
    }
    {
        // The handler is already connected, and an unblocked setChecked would run SwitchKind(0)
        // now, before m_list and m_members exist. As the signal is held back, the colours that
        // SwitchKind would set are set by the loop below.
        const QSignalBlocker quiet(m_kinds[0]);
        m_kinds[0]->setChecked(true);
    }
    for (int i = 0; i < 3; ++i)
        m_kinds[i]->setStyleSheet(i == 0 ? QStringLiteral("background-color: #FFFFFF;")
                                         : QStringLiteral("background-color: #E0E0E0;"));
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindFrame);
    kindRow->addStretch();
    grid->addLayout(kindRow, 0, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("検索条件グループ一覧"), page));
    m_list = new ChoiceList(page);
    m_list->setObjectName(QStringLiteral("lstSearchGrList"));
    left->addWidget(m_list, 1);
    auto* listButtons = new QHBoxLayout;
    const struct {
        const char* name;
        const char16_t* caption;
    } buttons[] = {{"pbNew", u"新規作成"}, {"pbDelete", u"削除する"}, {"pbSignUp", u"▲"}, {"pbSignDown", u"▼"}};
    for (const auto& b : buttons) {
        auto* p = new QPushButton(QString::fromUtf16(b.caption), page);
        p->setObjectName(QString::fromLatin1(b.name));
        // In a dialog push buttons are auto-default from the start, and Enter in a text box would
        // press one of them. Enter is used here to walk the fields, so this is switched off for
        // the buttons of this window.
        p->setAutoDefault(false);
        // the order buttons are picture buttons
        if (p->objectName() == u"pbSignUp" || p->objectName() == u"pbSignDown")
            PictureKey::makePictureButton(p, p->objectName() == u"pbSignUp" ? QStringLiteral("UP") : QStringLiteral("DOWN"));
        listButtons->addWidget(p);
    }
    left->addLayout(listButtons);
    left->addWidget(new QLabel(QStringLiteral("所属検索条件一覧"), page));
    m_members = new FlexGrid(QStringLiteral("VSFGridSrchGr"), page);
    // Column 0 carries the saved search's number as cell data, column 1 the tick and column 2 the
    // title. Row 0 is the hidden caption row, so the loops over members start at row 1 and the
    // tick of row r is remembered in m_loadedTicks[r - 1].
    m_members->setCols(3);
    m_members->setRows(1);
    // No caption row; the tick column shows a check box for its "True"/"False" text.
    m_members->horizontalHeader()->hide();
    m_members->setColDataType(1, FlexGrid::DTBoolean);
    m_members->setColFormat(1, QStringLiteral(";"));
    m_members->setColWidth(1, 600);
    m_members->setColWidth(2, 3600);
    left->addWidget(m_members, 2);
    left->addWidget(new QLabel(QStringLiteral("グループに属している検索条件は灰色に表示されます。"), page));
    auto* preview = new QPushButton(QStringLiteral("一括チェック"), page);
    preview->setObjectName(QStringLiteral("cmdPreview"));
    preview->setAutoDefault(false);
    left->addWidget(preview);
    auto* lump = new QGroupBox(page);
    lump->setObjectName(QStringLiteral("frameLump"));
    auto* lumpRow = new QHBoxLayout(lump);
    auto* lumpText = new QLineEdit(lump);
    lumpText->setObjectName(QStringLiteral("txtLumpCheck"));
    lumpText->setMaxLength(255);
    auto* noCheck = new QCheckBox(QStringLiteral("チェックをはずす"), lump);
    noCheck->setObjectName(QStringLiteral("chkNoCheck"));
    auto* lumpButton = new QPushButton(QStringLiteral("チェック"), lump);
    lumpButton->setObjectName(QStringLiteral("cmdLump"));
    lumpButton->setAutoDefault(false);
    auto* hint = new QLabel(QStringLiteral("入力した文字を含む検索条件を一括でチェックします。"), lump);
    hint->setObjectName(QStringLiteral("lblCheck"));
    lumpRow->addWidget(lumpText, 1);
    lumpRow->addWidget(noCheck);
    lumpRow->addWidget(lumpButton);
    lumpRow->addWidget(hint);
    // The bulk-check frame starts hidden. cmdPreview_Click opens and closes it, and cmdLump_Click
    // and SwitchKind hide it again.
    lump->setVisible(false);
    left->addWidget(lump);
    connect(preview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(lumpButton, &QPushButton::clicked, this, [this] { cmdLump_Click(); });
    // Enter walks on from the bulk-check text as from the group name.
    connect(lumpText, &QLineEdit::returnPressed, this, [this, lumpText] { EnterFocus(lumpText); });
    connect(lumpText, &QLineEdit::textChanged, this, [lumpText] {
        // The setText below emits textChanged once more and so enters this handler a second time;
        // the text is then free of the three characters, nothing differs, and the recursion ends.
        QString t = lumpText->text();
        for (QChar c : {u'|', u'\'', u'['})
            t.remove(c);
        if (t != lumpText->text()) {
            const int caret = qMin(lumpText->cursorPosition(), int(t.size()));
            lumpText->setText(t);
            lumpText->setCursorPosition(caret);
        }
    });
    connect(noCheck, &QCheckBox::toggled, this, [hint](bool on) {
        hint->setText(on ? QStringLiteral("入力した文字を含む検索条件を一括でチェックをはずします。")
                         : QStringLiteral("入力した文字を含む検索条件を一括でチェックします。"));
    });
    // The whole title over a member row.
    connect(m_members, &FlexGrid::MouseMove, this, [this](int, int, int, int) {
        // The mouse can be over the caption row or below the last member. For both the tooltip is
        // emptied, otherwise the title of the row last passed would stay.
        const int row = m_members->MouseRow();
        m_members->setToolTip(row >= 1 && row < m_members->Rows() ? m_members->TextMatrix(row, 2) : QString());
    });
    grid->addLayout(left, 1, 0);

    auto* right = new QGridLayout;
    right->addWidget(new QLabel(QStringLiteral("グループ公開"), page), 0, 0);
    m_hp = new QToolButton(page);
    m_hp->setObjectName(QStringLiteral("spHP"));
    m_hp->setCheckable(true);
    right->addWidget(m_hp, 0, 1);
    const auto showPublishState = [this](bool down) {
        m_hp->setText(down ? QStringLiteral("公開") : QStringLiteral("非公開"));
        m_hp->setStyleSheet(down ? QStringLiteral("background-color: #FFC0C0;") : QStringLiteral("background-color: #80FF80;"));
    };
    connect(m_hp, &QToolButton::toggled, this, showPublishState);
    showPublishState(false);  // released from the start: its caption and colour too
    // The fourth field is a VbTextArea and leaves the loop early, so m_fields ends up with exactly
    // three entries. Code that runs over all four fields has to go through groupText and
    // setGroupText, as m_fields[3] does not exist.
    for (int i = 0; i < 4; ++i) {
        right->addWidget(new QLabel(QString::fromUtf16(kColumns[i]), page), i + 1, 0);
        if (i == 3) {
            m_descriptionGr = makeDescriptionBox(kFieldNames[i], page);
            m_descriptionGr->setFixedHeight(m_descriptionGr->fontMetrics().lineSpacing() * 3 + 12);
            right->addWidget(m_descriptionGr, i + 1, 1);
            break;
        }
        auto* box = new VbTextBox(page);
        // Two limits work together: 255 characters by setMaxLength and 255 bytes here. For
        // full-width text the byte limit is reached first, at 127 characters (254 bytes); for
        // half-width text both end at 255.
        box->setMaxByteLength(kFieldBytes);
        box->setObjectName(QString::fromLatin1(kFieldNames[i]));
        box->setMaxLength(255);
        right->addWidget(box, i + 1, 1);
        m_fields << box;
        // The forbidden characters go at once, also from a text a group opens with (its
        // loaded text is then the cleaned one).
        connect(box, &QLineEdit::textChanged, this, [box] {
            QString t = box->text();
            for (QChar c : {u'|', u'\'', u'['})
                t.remove(c);
            if (t != box->text()) {
                // The caret is read before setText, which moves it to the end. With "a|b" and the
                // caret at 2 the text becomes "ab" and the caret stays at 2; qMin keeps it inside
                // a text that became shorter than the old position.
                const int caret = qMin(box->cursorPosition(), int(t.size()));
                box->setText(t);
                box->setCursorPosition(caret);
            }
        });
    }
    // the icon's open button, its preview and its hint stand in their captioned frame
    auto* groupIconFrame = new QGroupBox(QStringLiteral("検索条件グループアイコン設定"), page);
    groupIconFrame->setObjectName(QStringLiteral("frmIcon"));
    auto* iconBox = new QGridLayout(groupIconFrame);
    auto* chooseGroup = new QPushButton(QStringLiteral(" 開く"), groupIconFrame);
    chooseGroup->setObjectName(QStringLiteral("pbSansyo(0)"));
    chooseGroup->setAutoDefault(false);
    iconBox->addWidget(chooseGroup, 0, 0, Qt::AlignTop);
    // Index 0 is the group's preview and index 1 the search page's. ChooseIcon and showPicture use
    // the same index, and the number in the object names of the buttons follows it.
    m_preview[0] = new QLabel(groupIconFrame);
    m_preview[0]->setObjectName(QStringLiteral("imgPicture(0)"));
    // At 15 twips to the pixel (96 dpi), 1000 / 15 = 66.7, rounded to 67; the page preview below
    // gets 500 / 15 = 33.3, so 33.
    m_preview[0]->setFixedSize(67, 67);  // 1000 twips
    m_preview[0]->setFrameShape(QFrame::Box);
    iconBox->addWidget(m_preview[0], 0, 1);
    iconBox->addWidget(new QLabel(QStringLiteral("72×72ピクセル推奨"), groupIconFrame), 1, 1);
    iconBox->setColumnStretch(2, 1);
    right->addWidget(groupIconFrame, 5, 0, 1, 2);
    right->setRowStretch(6, 1);
    grid->addLayout(right, 1, 1);
    connect(chooseGroup, &QPushButton::clicked, this, [this] { ChooseIcon(0); });
    // the saved notice of the groups stands on their tab, as the pages' stands on theirs
    m_saved = new QLabel(QStringLiteral("保存しました。"), page);
    m_saved->setObjectName(QStringLiteral("lblSave(0)"));
    m_saved->setVisible(false);
    grid->addWidget(m_saved, 2, 0);

    // Tab 2: the page texts of the published saved searches.
    auto* page2 = new QWidget(tabs);
    tabs->addTab(page2, QStringLiteral("　検索条件設定　"));
    auto* g2 = new QGridLayout(page2);
    // the three kind buttons stand in their captioned frame
    auto* modeFrame = new QGroupBox(QStringLiteral("モード切替"), page2);
    modeFrame->setObjectName(QStringLiteral("frmMode2"));
    auto* modes2 = new QHBoxLayout(modeFrame);
    auto* group2 = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(modeFrame);
        b->setObjectName(QStringLiteral("opSyu2(%1)").arg(i));
        b->setText(kinds[i]);
        b->setCheckable(true);
        b->setStyleSheet(i == 0 ? QStringLiteral("background-color: #FFFFFF;") : QStringLiteral("background-color: #E0E0E0;"));
        group2->addButton(b, i);
        modes2->addWidget(b);
        m_searchKinds << b;
    }
    // Checked before the handlers are connected in the next loop, so no SwitchSearchKind runs
    // while the page is half built. This takes the place of the signal blocker used on the first
    // tab.
    m_searchKinds[0]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        connect(m_searchKinds[i], &QToolButton::toggled, this, [this, i](bool down) {
            // As on the first tab, the button being released reports too and is ignored; otherwise
            // one click would switch twice.
            if (down)
                SwitchSearchKind(i);
        });
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(modeFrame);
    modeRow->addStretch();
    g2->addLayout(modeRow, 0, 0, 1, 3);
    g2->addWidget(new QLabel(QStringLiteral("検索条件一覧"), page2), 1, 0);
    m_searches = new ChoiceList(page2);
    m_searches->setObjectName(QStringLiteral("lstSearchList2"));
    g2->addWidget(m_searches, 2, 0, 6, 1);
    // Boxes made here have no filter for the forbidden characters yet; it is connected further
    // down for the two boxes together.
    auto addBox = [&](const char* name, const QString& label, int row) {
        g2->addWidget(new QLabel(label, page2), row, 1);
        auto* box = new VbTextBox(page2);
        box->setMaxByteLength(kFieldBytes);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(255);
        g2->addWidget(box, row, 2);
        return box;
    };
    m_pageTitle = addBox("txtTitle", QStringLiteral("title"), 2);
    m_keywordBox = addBox("txtKeyWords", QStringLiteral("keywords"), 3);
    auto* kwButtons = new QHBoxLayout;
    for (const auto& [name, caption] : {std::pair{"cmdAddKW", u"追加"}, std::pair{"cmdDeleteKW", u"削除"}}) {
        auto* b = new QPushButton(QString::fromUtf16(caption), page2);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        kwButtons->addWidget(b);
    }
    g2->addLayout(kwButtons, 4, 2);
    m_keywords = new QListWidget(page2);
    m_keywords->setObjectName(QStringLiteral("lstKeyWords"));
    g2->addWidget(m_keywords, 5, 2);
    g2->addWidget(new QLabel(QStringLiteral("description"), page2), 6, 1);
    m_description = makeDescriptionBox("txtDescription", page2);
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 4 + 12);
    g2->addWidget(m_description, 6, 2);
    // the icon's open button stands in its captioned frame
    auto* iconFrame = new QGroupBox(QStringLiteral("検索条件アイコン設定"), page2);
    iconFrame->setObjectName(QStringLiteral("frmIcon2"));
    auto* iconRow = new QHBoxLayout(iconFrame);
    auto* choosePage = new QPushButton(QStringLiteral(" 開く"), iconFrame);
    choosePage->setObjectName(QStringLiteral("pbSansyo(1)"));
    choosePage->setAutoDefault(false);
    iconRow->addWidget(choosePage);
    iconRow->addStretch();
    g2->addWidget(iconFrame, 7, 1, 1, 2);
    m_preview[1] = new QLabel(page2);
    m_preview[1]->setObjectName(QStringLiteral("imgPicture(1)"));
    m_preview[1]->setFixedSize(33, 33);  // 500 twips
    m_preview[1]->setFrameShape(QFrame::Box);
    g2->addWidget(m_preview[1], 8, 2);
    g2->addWidget(new QLabel(QStringLiteral("32×32ピクセル推奨"), page2), 9, 2);
    m_saved2 = new QLabel(QStringLiteral("保存しました。"), page2);
    m_saved2->setObjectName(QStringLiteral("lblSave(1)"));
    m_saved2->setVisible(false);
    g2->addWidget(m_saved2, 10, 0);
    g2->setRowStretch(11, 1);
    connect(choosePage, &QPushButton::clicked, this, [this] { ChooseIcon(1); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdAddKW")), &QPushButton::clicked, this, [this] { AddKeyword(); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdDeleteKW")), &QPushButton::clicked, this, [this] { DeleteKeyword(); });
    // Enter with a keyword typed adds it (Shift or not); in the empty box it walks on.
    connect(m_keywordBox, &QLineEdit::returnPressed, this, [this] {
        // Enter therefore has two meanings in this box. After a word is added the box is empty, so
        // the next Enter moves the focus on. A word already in the list stays in the box, and
        // Enter does not leave it.
        if (!m_keywordBox->text().isEmpty())
            AddKeyword();
        else
            EnterFocus(m_keywordBox);
    });
    // The tooltip follows every selection; a saved search the user chooses (mouse, keys, a
    // click on the open one) is opened; the window's own selections open it themselves.
    connect(m_searches, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when no entry is current, and item(-1) would give a null pointer.
        m_searches->setToolTip(row >= 0 ? m_searches->item(row)->text() : QString());
    });
    connect(m_searches, &ChoiceList::itemChosen, this, [this](QListWidgetItem* item) { OpenSearch(m_searches->row(item)); });
    for (QLineEdit* box : {m_pageTitle, m_keywordBox})
        connect(box, &QLineEdit::textChanged, this, [box] {
            QString t = box->text();
            for (QChar c : {u'|', u'\'', u'['})
                t.remove(c);
            if (t != box->text()) {
                const int caret = qMin(box->cursorPosition(), int(t.size()));
                box->setText(t);
                box->setCursorPosition(caret);
            }
        });
    // Enter walks the fields (Shift+Enter back); the keyword box adds while it holds text.
    for (QLineEdit* box : QList<QLineEdit*>{m_fields[0], m_fields[1], m_fields[2], m_pageTitle})
        connect(box, &QLineEdit::returnPressed, this, [this, box] { EnterFocus(box); });
    // Every text box of both tabs shows the focus look while it has the focus.
    // A box or another window taking the focus is no leaving: the look stays behind it.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        InputText::followFocus(box, [box] { showFocusLook(box, true); }, [box] { showFocusLook(box, false); });
    for (VbTextArea* area : {m_descriptionGr, m_description})
        InputText::followFocus(area, [area] { showFocusLook(area, true); }, [area] { showFocusLook(area, false); });
    // Connected after both pages were added, because adding the first page already emits
    // currentChanged, and m_save does not exist at that point.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // One save button serves both tabs. Whether it may be pressed is read from the first field
        // of the tab now shown, which stands for the whole tab, since its fields are enabled and
        // disabled together.
        m_save->setEnabled(tab == 0 ? m_fields[0]->isEnabled() : m_pageTitle->isEnabled());
        SetTabOrder();
    });

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_save = new QPushButton(QStringLiteral(" 保存"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    m_save->setAutoDefault(false);
    close->setAutoDefault(false);
    bottom->addWidget(m_save);
    bottom->addWidget(close);
    top->addLayout(bottom);
    m_savedTimer = new QTimer(this);
    m_savedTimer->setObjectName(QStringLiteral("tmrSave"));
    m_savedTimer->setSingleShot(true);
    // Both notices are hidden, not just the one of the tab in front: the user may have changed
    // tabs during the delay, and the notice on the other tab would otherwise stay.
    connect(m_savedTimer, &QTimer::timeout, this, [this] {
        m_saved->hide();
        m_saved2->hide();
    });

    // A group the user chooses (mouse, keys, a click on the open one) is opened once, after
    // the press or key was handled; the window's own selections open it themselves.
    connect(m_list, &ChoiceList::itemChosen, this, [this](QListWidgetItem* item) { OpenGroup(m_list->row(item)); });
    connect(findChild<QPushButton*>(QStringLiteral("pbNew")), &QPushButton::clicked, this, [this] { NewGroup(); });
    connect(findChild<QPushButton*>(QStringLiteral("pbDelete")), &QPushButton::clicked, this, [this] { DeleteGroup(); });
    // +1 means up and -1 down, although the row number falls on the way up; MoveGroup subtracts
    // the direction from the row.
    connect(findChild<QPushButton*>(QStringLiteral("pbSignUp")), &QPushButton::clicked, this, [this] { MoveGroup(+1); });
    connect(findChild<QPushButton*>(QStringLiteral("pbSignDown")), &QPushButton::clicked, this, [this] { MoveGroup(-1); });
    connect(m_save, &QPushButton::clicked, this, [this] { SaveByTab(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_members, &FlexGrid::Click, this, [this] { ToggleMember(m_members->Row()); });
    resize(900, 600);
    // Made at the very end, when the named widgets exist, and before the first SetTabOrder, which
    // uses m_tabOrder without a test.
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    SetTabOrder();
}

// Run once at the end of buildControls and again on each change of tab, because the order names
// the controls of one tab only; the save and close buttons belong to both lists. A new input
// control has to be added here to be reached by Tab or Enter.
void fSearchGr::SetTabOrder() {
    // Only these take part in Tab, per tab; Enter in the text boxes walks the same order.
    if (m_tabs->currentIndex() == 0)
        m_tabOrder->SetOrderByName({QStringLiteral("lstSearchGrList"), QStringLiteral("pbNew"), QStringLiteral("pbDelete"), QStringLiteral("pbSignUp"), QStringLiteral("pbSignDown"),
                                    QStringLiteral("VSFGridSrchGr"), QStringLiteral("cmdPreview"), QStringLiteral("txtLumpCheck"), QStringLiteral("chkNoCheck"),
                                    QStringLiteral("cmdLump"), QStringLiteral("spHP"), QStringLiteral("txtGrName"), QStringLiteral("txtTitleGr"), QStringLiteral("txtNameGr"),
                                    QStringLiteral("txtDescriptionGr"), QStringLiteral("pbSansyo(0)"), QStringLiteral("pbSave"), QStringLiteral("pbClose")});
    else
        m_tabOrder->SetOrderByName({QStringLiteral("txtTitle"), QStringLiteral("txtKeyWords"), QStringLiteral("txtDescription"), QStringLiteral("pbSansyo(1)"),
                                    QStringLiteral("pbSave"), QStringLiteral("pbClose")});
}

VbTextArea* fSearchGr::makeDescriptionBox(const char* name, QWidget* page) {
    // Several lines are shown, but the text stays one line: Enter walks the order (Shift+Enter
    // back) and adds no line break; a pasted line break goes at once (blanks on save),
    // then the forbidden characters.
    auto* box = new VbTextArea(QString::fromLatin1(name), page);
    box->setMaxByteLength(kFieldBytes);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setTabChangesFocus(true);
    // Enter is handled in two steps. Here the focus moves, with bit 1 of shift choosing the
    // direction; the KeyPress handler below then sets the character to 0, so that no line break
    // gets into the text.
    connect(box, &VbTextArea::KeyDown, this, [this, box](int& keyCode, int& shift) {
        if (keyCode == 13)
            EnterFocus(box, shift & 1);
    });
    connect(box, &VbTextArea::KeyPress, this, [](int& keyAscii) {
        if (keyAscii == 13)
            keyAscii = 0;
    });
    connect(box, &VbTextArea::Change, this, [box] {
        const QString current = box->text();
        // blanks stay while typing (a blank between two words is at the end when it is
        // typed); the text is trimmed when it is saved
        const QString oneLine = mShellKt::RemoveNewLines(current, false);
        if (oneLine != current) {
            // The caret is taken before the text is replaced and limited to the new length, so
            // that a paste in the middle of the text leaves the user near the place where he was
            // working.
            const int caret = qMin(box->selStart(), int(oneLine.size()));
            box->setText(oneLine);
            box->setSelStart(caret);
        }
        mShellKt::StripForbiddenChars(box, 0);
    });
    return box;
}

// The description is trimmed on reading, and the change test, the save and the remembered value
// all read it here. A blank typed at its end is therefore no change: "abc " and "abc" compare
// equal. The three line edits are taken as they are.
QString fSearchGr::groupText(int i) const { return i == 3 ? VbString::Trim(m_descriptionGr->text()) : m_fields[i]->text(); }

void fSearchGr::setGroupText(int i, const QString& text) {
    if (i == 3)
        m_descriptionGr->setText(VbString::Trim(text));  // a stored text comes trimmed, as it is saved
    else
        m_fields[i]->setText(text);
}

void fSearchGr::EnterFocus(QWidget* box, int shift) {
    int key = 13;
    // A negative value means that the caller has no key state to pass on: returnPressed does not
    // tell whether Shift was down, so the keyboard is asked. The description areas get the state
    // from their KeyDown event and pass 0 or 1.
    if (shift < 0)
        shift = (QApplication::keyboardModifiers() & Qt::ShiftModifier) ? 1 : 0;
    m_tabOrder->EnterFocus(box, key, shift);
}

QLineEdit* fSearchGr::field(const QString& name) const { return findChild<QLineEdit*>(name); }

// The result goes straight into the queries as the kind: 0, 1 or 2 in the order of the buttons.
// The third button is not tested; it is taken when neither of the first two is down.
int fSearchGr::ShownKind() const { return m_kinds[0]->isChecked() ? 0 : m_kinds[1]->isChecked() ? 1 : 2; }

// Run once, from the constructor. The highest group number is read over all kinds, while the list
// and the grid that follow hold just the kind shown. A table without groups gives 0.
void fSearchGr::LoadGroupData() {
    m_list->clear();
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT MAX(グループ番号) AS 最大 FROM 検索条件グループマスタ"),
                                             ldb::RecordsetKind::Snapshot);
        m_highestNumber = rs.eof() ? 0 : rs[u"最大"].value().toInt();
        rs.close();
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
    LoadGroupList();
    LoadMemberGrid();
}

void fSearchGr::LoadGroupList() {
    // Signals are held back while the list is emptied and refilled. No group is opened here, so a
    // caller that wants one shown has to select it afterwards.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    // The highest order value of the kind shown, which NewGroup adds 1 to. With the orders 1, 2
    // and 5 it becomes 5 and a new group gets 6; an empty list leaves 0, and the first group gets
    // 1.
    m_highestOrder = 0;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT グループ番号, グループ名, 表示順 FROM 検索条件グループマスタ"
                                                            " WHERE 種別=? ORDER BY 表示順"),
                                             ldb::RecordsetKind::Snapshot, 0, {ShownKind()});
        for (; !rs.eof(); rs.moveNext()) {
            auto* item = new QListWidgetItem(rs[u"グループ名"].text(), m_list);
            // The group number travels with the item. Rows move and names can be edited, so later
            // code identifies a group by this number and not by its position or text.
            item->setData(Qt::UserRole, rs[u"グループ番号"].value().toInt());
            m_highestOrder = qMax(m_highestOrder, rs[u"表示順"].value().toInt());
        }
        rs.close();
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
}

void fSearchGr::LoadMemberGrid() {
    // Drops the members and leaves the caption row. m_loadedTicks is emptied with it and gets one
    // entry per added row below; the two must stay the same length, because OpenGroup writes into
    // it by index.
    m_members->setRows(1);
    m_loadedTicks.clear();
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 番号, タイトル, グループ番号 FROM 検索条件マスタ"
                                                            " WHERE 物件モード=-1 AND 物件種別=? AND ページ公開<>0 ORDER BY 並び順"),
                                             ldb::RecordsetKind::Snapshot, 0, {ShownKind()});
        for (; !rs.eof(); rs.moveNext()) {
            const int row = m_members->AddItem(QStringLiteral("False\t") + rs[u"タイトル"].text());
            m_members->setCellChecked(row, 1, FlexGrid::Unchecked);
            m_members->setRowHeight(row, 300);
            // The number is what SaveGroup writes memberships by. Titles are for display and for
            // the bulk check, so two searches with the same title do not get mixed up.
            m_members->setCellData(row, 0, rs[u"番号"].value().toInt());
            // Grey stands for a search that belongs to some group, the open one included. It is
            // set on loading only, and that is why SaveGroup and DeleteGroup load the grid again
            // after changing memberships.
            m_members->setCellForeColor(row, 2, rs[u"グループ番号"].value().toInt() != 0 ? 0xC0C0C0 : 0);
            m_loadedTicks << false;
        }
        rs.close();
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
}

// Used with false when the list has no group. The button for a new group is left out on purpose of
// the names below: with an empty list it is the way to get a group again.
void fSearchGr::EnableGroupFields(bool on) {
    m_members->setEnabled(on);
    for (QWidget* box : QList<QWidget*>{m_fields[0], m_fields[1], m_fields[2], m_descriptionGr}) {
        box->setEnabled(on);
        box->setStyleSheet(on ? QString() : QStringLiteral("background-color: #E0E0E0;"));
    }
    for (const char* name : {"pbDelete", "pbSignUp", "pbSignDown"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(on);
    m_save->setEnabled(on);
    m_hp->setEnabled(on);
    for (const char* name : {"cmdPreview", "pbSansyo(0)"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(on);
}

// Empties the fields and the remembered values together, so that the two agree. It does not touch
// m_openNumber: both callers set that to 0 themselves, which keeps IsGroupChanged from comparing
// the empty fields with any group.
void fSearchGr::ClearGroupFields() {
    for (QLineEdit* box : m_fields)
        box->clear();
    m_descriptionGr->clear();
    m_loaded = {QString(), QString(), QString(), QString()};
    m_hp->setChecked(false);
    m_loadedHp = false;
    m_groupShown = true;
    m_preview[0]->clear();
}

// Compares what the window shows with what OpenGroup or the last save remembered. Without an open
// group there is nothing to save, hence the early false; after a deletion, too, m_openNumber is 0
// although fields may still hold text.
bool fSearchGr::IsGroupChanged() const {
    if (!m_groupShown || m_openNumber == 0)
        return false;
    if (m_hp->isChecked() != m_loadedHp)
        return true;
    for (int i = 0; i < 4; ++i)
        if (groupText(i) != m_loaded.value(i))
            return true;
    if (m_groupIcon != IconPath(m_openNumber))
        return true;
    // The tick is read from the cell's text, not from the check mark. A search ticked and unticked
    // again equals its remembered state and counts as no change.
    for (int r = 1; r < m_members->Rows(); ++r)
        if ((m_members->TextMatrix(r, 1) == u"True") != m_loadedTicks.value(r - 1))
            return true;
    return false;
}

// True means that the caller may leave the group: the user said No, or the save went through, or
// the group no longer exists. The fields are not reset after a No; it is the next load that
// overwrites them.
bool fSearchGr::askToSave() {
    if (MsgBox::show(QStringLiteral("内容が変更されています。\r\n変更した内容を保存しますか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("変更確認"), this)
        != MsgBox::vbYes)
        return true;
    // A save refused (a name already taken) or failed keeps the edits where they are; a
    // group deleted meanwhile has nothing left to keep.
    return SaveGroup() || m_openNumber == 0;
}

// Opens a group on behalf of the window. A position equal to m_openPosition is not loaded again,
// so callers that need a fresh load, after a save or a deletion for instance, first set
// m_openPosition to -1.
void fSearchGr::selectPosition(int position) {
    m_list->setCurrentRow(position);
    if (m_list->currentRow() == position && m_openPosition != position)
        OpenGroup(position);
}

// The single place where a group is loaded into the fields. It asks about unsaved edits first,
// then fills fields, ticks and icon and remembers each as the base for IsGroupChanged, and at the
// end records the open position and enables the fields.
void fSearchGr::OpenGroup(int position) {
    if (position < 0 || position >= m_list->count())
        return;
    if (m_groupShown && m_openNumber != 0) {
        // A click on the group already open must not load it again, since that would throw away
        // the edits in the fields.
        if (position == m_openPosition) {
            if (m_tabs->currentIndex() == 0)
                m_fields[0]->setFocus();
            return;
        }
        if (IsGroupChanged()) {
            // Taken before the question: a Yes runs SaveGroup, which rebuilds the list and so
            // destroys the items. The position may stand for another group afterwards, the number
            // does not.
            const qint32 target = m_list->item(position)->data(Qt::UserRole).toInt();
            if (!askToSave()) {
                // The unsaved group stays open and chosen.
                const QSignalBlocker quiet(m_list);
                m_list->setCurrentRow(m_openPosition);
                return;
            }
            // The save reloads the list: find the chosen group again by its number.
            for (int i = 0; i < m_list->count(); ++i)
                if (m_list->item(i)->data(Qt::UserRole).toInt() == target)
                    position = i;
        }
    }
    const qint32 number = m_list->item(position)->data(Qt::UserRole).toInt();
    bool iconToShow = false;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 検索条件グループマスタ WHERE グループ番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        if (!rs.eof()) {
            m_loaded.clear();
            for (int i = 0; i < 4; ++i) {
                // The text is written into the box and read back for the remembered value, so
                // trimming and the filter count as part of the loaded state. A stored "A|B" shows
                // as "AB", is remembered as "AB" and does not raise the change question by itself.
                setGroupText(i, rs[kColumns[i]].text());
                m_loaded << groupText(i);
            }
            m_hp->setChecked(rs[u"HP表示"].value().toInt() != 0);
            m_loadedHp = m_hp->isChecked();
            m_groupShown = true;
            m_openNumber = number;
            // Also drops an icon that was chosen for the previous group but not saved, since
            // m_groupIcon is shared by all groups.
            m_groupIcon = IconPath(number);
            iconToShow = true;
        }
        rs.close();
        QList<qint32> members;
        ldb::Recordset ms = db.openRecordset(QStringLiteral("SELECT 番号 FROM 検索条件マスタ WHERE 物件モード=-1 AND グループ番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        for (; !ms.eof(); ms.moveNext())
            members << ms[u"番号"].value().toInt();
        ms.close();
        // The grid lists published searches only. Members of the group that are not in the grid
        // get no row here, and SaveGroup, which goes by the rows, leaves their membership alone.
        for (int r = 1; r < m_members->Rows(); ++r) {
            const bool in = members.contains(m_members->CellData(r, 0).toInt());
            SetMemberTick(r, in);
            m_loadedTicks[r - 1] = in;
        }
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
    // Done after the database is closed, because ShowGroupIcon can put up an error box that waits
    // for the user.
    if (iconToShow)
        ShowGroupIcon();
    m_openPosition = position;
    {
        // The current row may already be right, or still be the old one after a save rebuilt the
        // list; it is set in both cases without signals.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(position);
    }
    EnableGroupFields(true);
    m_fields[0]->setFocus();
}

void fSearchGr::ToggleMember(int row) {
    // Row 0 is the hidden caption row, and a click can also come while no group is open; neither
    // may change a tick.
    if (!m_members->isEnabled() || row < 1 || row >= m_members->Rows())
        return;
    SetMemberTick(row, m_members->TextMatrix(row, 1) != u"True");
}

// Keeps text and check mark in step: the text is what IsGroupChanged and SaveGroup read, the mark
// is what the user sees. Nothing is written to the database until the group is saved.
void fSearchGr::SetMemberTick(int row, bool ticked) {
    m_members->setTextMatrix(row, 1, ticked ? QStringLiteral("True") : QStringLiteral("False"));
    m_members->setCellChecked(row, 1, ticked ? FlexGrid::Checked : FlexGrid::Unchecked);
}

void fSearchGr::cmdPreview_Click() {
    auto* lump = findChild<QGroupBox*>(QStringLiteral("frameLump"));
    // isHidden tells whether the frame itself was hidden, independent of its parents. isVisible
    // would also be false while the tab or the window is not shown.
    lump->setVisible(lump->isHidden());
    if (!lump->isHidden())
        findChild<QLineEdit*>(QStringLiteral("txtLumpCheck"))->setFocus();
}

void fSearchGr::cmdLump_Click() {
    auto* text = findChild<QLineEdit*>(QStringLiteral("txtLumpCheck"));
    auto* noCheck = findChild<QCheckBox*>(QStringLiteral("chkNoCheck"));
    // An empty search text is contained in each title, so without this return one press would tick
    // or untick the whole grid.
    if (text->text().isEmpty())
        return;
    const bool value = !noCheck->isChecked();
    for (int r = 1; r < m_members->Rows(); ++r)
        if (m_members->TextMatrix(r, 2).contains(text->text(), Qt::CaseSensitive))
            SetMemberTick(r, value);
    // The frame is reset to its starting state, with an empty text and ticking instead of
    // unticking, so that the next bulk check does not take over an untick setting.
    text->clear();
    noCheck->setChecked(false);
    findChild<QGroupBox*>(QStringLiteral("frameLump"))->setVisible(false);
}

void fSearchGr::NewGroup() {
    if (IsGroupChanged())
        askToSave();
    ldb::Database db;
    qint32 number = 0;
    QString name = kBaseName;
    try {
        mShellKt::OpenMainDatabase(db);
        // The name search, the highest number and the INSERT share one transaction, so that the
        // name and number found still fit the table when the row is written.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        QStringList names;
        // Names are read over all kinds, as in SaveGroup's check for a name already taken. A name
        // made here is therefore not refused at the first save because of a group of another kind.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT グループ名 FROM 検索条件グループマスタ"),
                                             ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            if (rs[u"グループ名"].text().startsWith(kBaseName))
                names << rs[u"グループ名"].text();
        rs.close();
        // The lowest free number is taken: with the plain name, (1) and (3) present, the new group
        // gets (2). If the plain name is free, it is used even when numbered ones exist.
        if (names.contains(kBaseName))
            for (int n = 1; n <= 10000000; ++n) {
                const QString candidate = kBaseName + u'(' + QString::number(n) + u')';
                if (!names.contains(candidate)) {
                    name = candidate;
                    break;
                }
            }
        // Another window may have made groups since this one opened.
        ldb::Recordset mx = db.openRecordset(QStringLiteral("SELECT MAX(グループ番号) AS 最大 FROM 検索条件グループマスタ"),
                                             ldb::RecordsetKind::Snapshot);
        const qint32 stored = mx.eof() ? 0 : mx[u"最大"].value().toInt();
        mx.close();
        // The remembered number counts as well as the stored one, so that a number given up by a
        // deletion in this window is not used again: with 7 remembered, group 7 deleted and 6
        // stored, the new group gets 8.
        number = qMax(m_highestNumber, stored) + 1;
        // The icon follows the commit: the first picture of the pool, copied beside and
        // renamed (owed from the commit on, else done at the next start).
        const QString pool = AppEnv::nativePath(AppFolder() + QStringLiteral("Icon\\srchgr"));
        // Sorted by name, so the same picture comes first each time. With an empty pool the group
        // is made without an icon, and the preview stays empty.
        const QStringList pictures = QDir(pool).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
        const QString target = AppEnv::nativePath(IconPath(number));
        FileJournal journal(db, FileJournal::kMainTable);
        if (!pictures.isEmpty())
            journal.addCopy(pool + u'/' + pictures.first(), target);
        // A new group starts unpublished, with empty texts, at the end of its kind's list. Title,
        // display name and description are written as empty strings and not left out.
        db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, タイトル, 表示名, 説明, HP表示,"
                                  " 表示順, 種別) VALUES (?,?,'','','',0,?,?)"),
                   {number, name, m_highestOrder + 1, ShownKind()});
        tx.commit();
        // Raised only after the commit, so that an INSERT that failed does not use up a number.
        m_highestNumber = number;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // done() closes the journal entry when the copy worked or none was owed; finish() leaves a
        // copy that failed to the journal.
        if (pictures.isEmpty() || ProcessFiles::copyInto(pool + u'/' + pictures.first(), target))
            journal.done();
        else
            journal.finish();
    } catch (const AppError& e) {
        db.close();
        showError(e, this);
        return;
    }
    db.close();
    LoadGroupList();
    // The new group is looked up by its number, not taken to be the last row, because the order
    // may have been changed elsewhere since the list was loaded.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toInt() == number) {
            m_openPosition = -1;
            selectPosition(i);
        }
}

void fSearchGr::DeleteGroup() {
    const int position = m_list->currentRow();
    if (position < 0) {
        MsgBox::show(QStringLiteral("検索条件グループを選択してください！"), MsgBox::vbOKOnly | MsgBox::vbInformation,
                     QStringLiteral("検索条件グループ未選択"), this);
        return;
    }
    if (MsgBox::show(m_list->item(position)->text() + QStringLiteral(" を削除しますが、よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbInformation, QStringLiteral("削除します"), this)
        != MsgBox::vbYes)
        return;
    const qint32 number = m_list->item(position)->data(Qt::UserRole).toInt();
    bool iconToShow = false;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        // Both statements go together: a search must not keep the number of a group that is gone,
        // or it would stay grey in the grid without belonging to anything.
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM 検索条件グループマスタ WHERE グループ番号=?"), {number});
        db.execute(QStringLiteral("UPDATE 検索条件マスタ SET グループ番号=0 WHERE グループ番号=?"), {number});
        tx.commit();
    } catch (const AppError& e) {
        db.close();
        showError(e, this);
        return;
    }
    db.close();
    const QString icon = AppEnv::nativePath(IconPath(number));
    if (QFile::exists(icon)) {
        // Windows refuses to delete a read-only file, so the owner's write permission is added
        // first. This comes after the commit; a deletion that failed in the database keeps its
        // icon.
        QFile::setPermissions(icon, QFile::permissions(icon) | QFile::WriteOwner);
        QFile::remove(icon);
    }
    // The deleted group counts as closed before another one is opened. Otherwise OpenGroup would
    // find its edits and ask to save them into a row that no longer exists.
    m_openNumber = 0;
    m_openPosition = -1;
    LoadGroupList();
    LoadMemberGrid();
    if (m_list->count() == 0) {
        ClearGroupFields();
        EnableGroupFields(false);
    } else {
        // The entry above the deleted one is opened: deleting row 3 opens row 2, and deleting row
        // 0 opens the new row 0. In the last case it is the -1 set above that lets selectPosition
        // load it.
        selectPosition(position > 0 ? position - 1 : 0);
    }
}

// Writes the open group with its memberships and icon, then loads list and grid again. True only
// when the group's row was really updated; askToSave and through it OpenGroup and SwitchKind rely
// on this to keep unsaved edits.
bool fSearchGr::SaveGroup() {
    // The order is stored first because LoadGroupList below sorts by it. Without this, groups
    // moved in the list would jump back, and the position taken next would point to another group.
    SaveGroupOrder();
    const int position = m_list->currentRow();
    if (position < 0 || m_openNumber == 0) {
        MsgBox::show(QStringLiteral("検索条件グループを選択してください！"), MsgBox::vbOKOnly | MsgBox::vbInformation,
                     QStringLiteral("検索条件グループ未選択"), this);
        return false;
    }
    // The fields belong to m_openNumber. The current row is no substitute: when the user has
    // clicked another group and answers Yes, it is already the clicked one.
    const qint32 number = m_openNumber;
    const QString name = m_fields[0]->text();
    ldb::Database db;
    bool written = false;
    try {
        mShellKt::OpenMainDatabase(db);
        bool clash = false;
        {
            // The group itself is skipped in the comparison, so saving without a new name is no
            // clash. The recordset ends with this block, before the writing starts.
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT グループ番号 FROM 検索条件グループマスタ WHERE グループ名=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {name});
            for (; !rs.eof(); rs.moveNext())
                if (rs[u"グループ番号"].value().toInt() != number)
                    clash = true;
            rs.close();
        }
        if (clash) {
            db.close();
            MsgBox::show(QStringLiteral("同じ名前のグループが存在します。\r\n違うグループ名を設定してください。"),
                         MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("グループ名重複"), this);
            m_fields[0]->setFocus();
            return false;
        }
        ChosenIcon icon(m_groupIcon, IconPath(number));
        // The objects stand in the order copy, journal, transaction and are destroyed in reverse,
        // so a staged copy that was not adopted is removed last, when the transaction is already
        // over.
        FileJournal journal(db, FileJournal::kMainTable);
        ldb::Transaction tx(db);
        // The count of changed rows tells whether the group still exists; 0 means that it was
        // deleted meanwhile. The published state is stored as -1 or 0, and OpenGroup reads any
        // other value than 0 as published.
        written = db.execute(QStringLiteral("UPDATE 検索条件グループマスタ SET タイトル=?, 表示名=?, HP表示=?, 説明=?, グループ名=?"
                                            " WHERE グループ番号=?"),
                             {m_fields[1]->text(), m_fields[2]->text(), m_hp->isChecked() ? -1 : 0, groupText(3),
                              name, number})
                  > 0;
        // Memberships only for a group that is still there; rows by the saved search's number.
        if (written)
            for (int r = 1; r < m_members->Rows(); ++r) {
                const bool ticked = m_members->TextMatrix(r, 1) == u"True";
                // Only changed ticks are written. A search holds one group number, so ticking one
                // that belongs to another group moves it here, and unticking sets 0. Rows left
                // alone keep a membership that another window may have given them.
                if (ticked != m_loadedTicks.value(r - 1))
                    db.execute(QStringLiteral("UPDATE 検索条件マスタ SET グループ番号=? WHERE 物件モード=-1 AND 番号=?"),
                               {ticked ? number : 0, m_members->CellData(r, 0).toInt()});
            }
        if (written)
            icon.record(journal);
        tx.commit();
        if (written)
            icon.adopt(journal);
    } catch (const AppError& e) {
        db.close();
        showError(e, this);
        return false;
    }
    db.close();
    if (!written) {
        // Deleted by another window meanwhile: no notice; the list again, the fields kept.
        m_openNumber = 0;
        m_openPosition = -1;
        LoadGroupList();
        return false;
    }
    // The remembered values are brought up to date before selectPosition runs. OpenGroup tests for
    // changes first and would otherwise ask to save the texts that were just saved.
    for (int i = 0; i < 4; ++i)
        m_loaded[i] = groupText(i);
    m_loadedHp = m_hp->isChecked();
    LoadGroupList();
    LoadMemberGrid();
    m_openPosition = -1;
    // The current row can be the group the user clicked on, which is then opened here. On the
    // search page tab no group is opened, so the focus is not drawn to a field of the tab behind.
    if (m_tabs->currentIndex() == 0 && position < m_list->count())
        selectPosition(position);
    ShowSavedNotice();
    return true;
}

// Numbers the groups in the list from 1 upward: row 0 gets 1, row 4 gets 5. It goes by the numbers
// held in the items, so groups of other kinds keep their order. An error is shown here and not
// passed on, and the callers go on.
void fSearchGr::SaveGroupOrder() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int i = 0; i < m_list->count(); ++i)
            db.execute(QStringLiteral("UPDATE 検索条件グループマスタ SET 表示順=? WHERE グループ番号=?"),
                       {i + 1, m_list->item(i)->data(Qt::UserRole).toInt()});
        tx.commit();
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
}

void fSearchGr::MoveGroup(int direction) {
    const int row = m_list->currentRow();
    // Moving up from row 3 gives 3 - 1 = 2, moving down 3 + 1 = 4. The test below stops the first
    // group from going up, the last from going down, and a move without a chosen group.
    const int other = row - direction;
    if (row < 0 || other < 0 || other >= m_list->count())
        return;
    {
        const QSignalBlocker quiet(m_list);
        // takeItem hands the item over to this code and insertItem gives it back to the list, with
        // its group number still attached.
        QListWidgetItem* item = m_list->takeItem(row);
        m_list->insertItem(other, item);
        m_list->setCurrentRow(other);
    }
    // Selecting the new position is a click on the list: the change question, then the
    // moved group loaded afresh. A save reloads the list, which then keeps the new order.
    if (m_groupShown && m_openNumber != 0 && IsGroupChanged())
        SaveGroupOrder();
    // m_openPosition still holds the row from before the move, so OpenGroup takes this as a change
    // of group and loads it. The new order itself is stored by the next SaveGroupOrder, at the
    // latest when the window closes.
    OpenGroup(other);
}

// Runs after the buttons have changed, so ShownKind already gives the new kind while m_listedKind
// still holds the previous one. That member is what makes the way back possible when the save is
// refused.
void fSearchGr::SwitchKind(int kind) {
    if (IsGroupChanged() && !askToSave()) {
        // The unsaved group stays open under its own kind.
        m_switching = true;
        m_kinds[m_listedKind]->setChecked(true);
        m_switching = false;
        return;
    }
    m_listedKind = kind;
    // Stores the order of whatever the list holds, before LoadGroupList replaces it. The buttons
    // already showing another kind does no harm, as the numbers come from the list's items.
    SaveGroupOrder();
    for (int i = 0; i < 3; ++i)
        m_kinds[i]->setStyleSheet(i == kind ? QStringLiteral("background-color: #FFFFFF;")
                                            : QStringLiteral("background-color: #E0E0E0;"));
    // Position, fields, number and icon are all reset, so that selectPosition(0) below loads the
    // first group of the new kind without a question, even if row 0 was open before.
    m_openPosition = -1;
    ClearGroupFields();
    m_openNumber = 0;
    m_groupIcon.clear();
    LoadGroupList();
    LoadMemberGrid();
    // The bulk-check frame is put back only if it is open, with its text and untick setting, as
    // after a bulk check.
    if (auto* lump = findChild<QGroupBox*>(QStringLiteral("frameLump")); !lump->isHidden()) {
        lump->setVisible(false);
        findChild<QLineEdit*>(QStringLiteral("txtLumpCheck"))->clear();
        findChild<QCheckBox*>(QStringLiteral("chkNoCheck"))->setChecked(false);
    }
    if (m_list->count() > 0)
        selectPosition(0);
    else
        EnableGroupFields(false);
}

void fSearchGr::ShowSavedNotice() {
    (m_tabs->currentIndex() == 0 ? m_saved : m_saved2)->setVisible(true);
    // Starting a running timer restarts it, so after a second save the notice stays another 3.5
    // seconds from that save.
    m_savedTimer->start(3500);
}

void fSearchGr::SaveByTab() {
    if (m_tabs->currentIndex() == 0)
        SaveGroup();
    else
        SaveSearchPage();
}

// Search 12 has its icon at Html\option\srch\12.png under the program folder. IsSearchPageChanged
// takes this path as the mark of an icon that was not changed.
QString fSearchGr::PageIconPath(qint32 searchNumber) {
    return AppFolder() + QStringLiteral("Html\\option\\srch\\") + QString::number(searchNumber) + QStringLiteral(".png");
}

// The picture scaled into its preview; false (the preview as it was) when it cannot be read.
bool fSearchGr::showPicture(int index, const QString& path) {
    if (path.isEmpty() || !QFile::exists(AppEnv::nativePath(path)))
        return false;
    QImageReader reader(AppEnv::nativePath(path));
    // Pictures that carry an orientation mark are turned upright before they are scaled.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    // The proportions are kept, so the longer side fills the preview: a picture of 670×330 becomes
    // 67×33 in the group's 67×67 label.
    m_preview[index]->setPixmap(QPixmap::fromImage(
        image.scaled(m_preview[index]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

void fSearchGr::ChooseIcon(int index) {
    QDir().mkpath(AppEnv::nativePath(AppFolder() + QStringLiteral("Html\\option\\srch")));
    const QString chosen = FileChooser::openFile(
        {.title = QStringLiteral("画像を選択してください"),
         .folder = AppEnv::nativePath(AppFolder() + (index == 0 ? QStringLiteral("Icon\\srchgr") : QStringLiteral("Icon\\srch"))),
         .filter = index == 0 ? QStringLiteral("JPGファイル (*.jpg)") : QStringLiteral("PNGファイル (*.png)")},
        this);
    if (chosen.isEmpty())
        return;
    // The chosen file is only read; the save copies it.
    if (index == 0) {
        // Only the path is kept. As it differs from IconPath, IsGroupChanged now reports a change,
        // and ChosenIcon copies the file when the group is saved.
        m_groupIcon = chosen;
        ShowGroupIcon();
    } else {
        m_pageIcon = chosen;
        showPicture(index, chosen);
    }
}

// Needs m_groupIcon to be set already, by OpenGroup or ChooseIcon. The old picture is cleared when
// the new one cannot be shown, so that the preview never presents the icon of another group.
void fSearchGr::ShowGroupIcon() {
    if (showPicture(0, m_groupIcon))
        return;
    m_preview[0]->clear();
    // A missing file leaves the picture empty; a file that is no picture is an error.
    if (!m_groupIcon.isEmpty() && QFile::exists(AppEnv::nativePath(m_groupIcon)))
        showError(VbError(481, VbError::describe(481)), this);
}

// The counterpart of ShownKind for the second tab; each tab has its own kind, and switching one
// does not move the other.
int fSearchGr::ShownSearchKind() const {
    return m_searchKinds[0]->isChecked() ? 0 : m_searchKinds[1]->isChecked() ? 1 : 2;
}

// Uses the same conditions as LoadMemberGrid: published searches of one kind in their stored
// order. The saved search's number goes with each item and is what OpenSearch reads the page by.
void fSearchGr::LoadSearchList() {
    const QSignalBlocker quiet(m_searches);
    m_searches->clear();
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 番号, タイトル FROM 検索条件マスタ"
                                                            " WHERE 物件モード=-1 AND 物件種別=? AND ページ公開<>0 ORDER BY 並び順"),
                                             ldb::RecordsetKind::Snapshot, 0, {ShownSearchKind()});
        for (; !rs.eof(); rs.moveNext()) {
            auto* item = new QListWidgetItem(rs[u"タイトル"].text(), m_searches);
            item->setData(Qt::UserRole, rs[u"番号"].value().toInt());
        }
        rs.close();
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
}

void fSearchGr::EnableSearchPageFields(bool on) {
    for (QWidget* w : QList<QWidget*>{m_pageTitle, m_keywordBox, m_keywords, m_description,
                                      findChild<QPushButton*>(QStringLiteral("cmdAddKW")),
                                      findChild<QPushButton*>(QStringLiteral("cmdDeleteKW")),
                                      findChild<QPushButton*>(QStringLiteral("pbSansyo(1)"))})
        w->setEnabled(on);
    // The save button belongs to both tabs. While the group tab is in front, as during
    // construction, its state follows the group fields and must not be changed from here.
    if (m_tabs->currentIndex() == 1)
        m_save->setEnabled(on);
    mShellKt::WaitSeconds(0.1f);
    for (QWidget* box : QList<QWidget*>{m_pageTitle, m_keywordBox, m_description})
        box->setStyleSheet(on ? QString() : QStringLiteral("background-color: #E0E0E0;"));
    // Switching off also empties the page. The remembered values are emptied along with the
    // fields, otherwise the blank boxes would look like an edit of the search that m_searchNumber
    // may still name.
    if (!on) {
        m_pageTitle->clear();
        m_keywordBox->clear();
        m_keywords->clear();
        m_description->clear();
        m_loadedTitle.clear();
        m_loadedDescription.clear();
        m_loadedKeywords.clear();
        m_pageIcon.clear();
        m_preview[1]->clear();
    }
}

bool fSearchGr::IsSearchPageChanged() const {
    if (m_searchNumber == 0)
        return false;
    if (m_pageTitle->text() != m_loadedTitle || m_description->text() != m_loadedDescription)
        return true;
    QStringList words;
    for (int i = 0; i < m_keywords->count(); ++i)
        words << m_keywords->item(i)->text();
    // A stored list may end in a comma. "a,b," shows the words a and b, which join to "a,b";
    // comparing once more with a comma added keeps this from counting as a change.
    const QString joined = words.join(u',');
    if (joined != m_loadedKeywords && joined + u',' != m_loadedKeywords)
        return true;
    // An empty path means that the search has no icon and none was chosen. A word still in the
    // keyword box is not looked at here; it counts once it has been added to the list.
    return !m_pageIcon.isEmpty() && m_pageIcon != PageIconPath(m_searchNumber);
}

void fSearchGr::OpenSearch(int position) {
    if (position < 0 || position >= m_searches->count())
        return;
    // The search already open keeps its edits, as in OpenGroup; only the focus is set, and only
    // when its tab is in front.
    if (position == m_searchPosition) {
        if (m_tabs->currentIndex() == 1)
            m_pageTitle->setFocus();
        return;
    }
    // A save asked for and refused (told there) keeps the page and its edits: the list
    // goes back to it.
    if (!SavedOrDropped()) {
        m_searches->setCurrentRow(m_searchPosition);
        return;
    }
    const qint32 number = m_searches->item(position)->data(Qt::UserRole).toInt();
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Title, Description, Keywords FROM 検索条件マスタ"
                                                            " WHERE 物件モード=-1 AND 番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        if (!rs.eof()) {
            // Set and read back like the group texts, so that characters removed by the filter do
            // not show up as a change made by the user.
            m_pageTitle->setText(rs[u"Title"].text());
            m_loadedTitle = m_pageTitle->text();
            m_description->setText(VbString::Trim(rs[u"Description"].text()));
            m_loadedDescription = m_description->text();
            m_keywords->clear();
            m_loadedKeywords = rs[u"Keywords"].text();
            // Empty parts are skipped, so "a,,b," gives the two words a and b. m_loadedKeywords
            // keeps the stored text unsplit for the comparison in IsSearchPageChanged.
            for (const QString& word : m_loadedKeywords.split(u',', Qt::SkipEmptyParts))
                m_keywords->addItem(word);
            const QString icon = PageIconPath(number);
            if (QFile::exists(AppEnv::nativePath(icon))) {
                m_pageIcon = icon;
                showPicture(1, icon);
            } else {
                m_pageIcon.clear();
                m_preview[1]->clear();
            }
            // From here on a save writes to this search. The number changes together with the
            // texts in the fields, so that the texts of one search are not written under the
            // number of another.
            m_searchNumber = number;
        }
        rs.close();
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
    m_searchPosition = position;
    EnableSearchPageFields(true);
    if (m_tabs->currentIndex() == 1)
        m_pageTitle->setFocus();
}

// Writes the page to m_searchNumber, the search its texts came from, not to the current row, which
// may already be the one just clicked. It follows the same steps as SaveGroup: stage the icon,
// update, record, commit, adopt.
bool fSearchGr::SaveSearchPage() {
    if (m_searches->currentRow() < 0 || m_searchNumber == 0) {
        MsgBox::show(QStringLiteral("検索条件を選択してください！"), MsgBox::vbOKOnly | MsgBox::vbInformation,
                     QStringLiteral("検索条件未選択"), this);
        return false;
    }
    QStringList words;
    for (int i = 0; i < m_keywords->count(); ++i)
        words << m_keywords->item(i)->text();
    const QString joined = words.join(u',');
    const QString description = VbString::Trim(m_description->text());
    ldb::Database db;
    bool written = false;
    try {
        mShellKt::OpenMainDatabase(db);
        ChosenIcon icon(m_pageIcon, PageIconPath(m_searchNumber));
        FileJournal journal(db, FileJournal::kMainTable);
        ldb::Transaction tx(db);
        written = db.execute(QStringLiteral("UPDATE 検索条件マスタ SET Title=?, Description=?, Keywords=? WHERE 物件モード=-1 AND 番号=?"),
                             {m_pageTitle->text(), description, joined, m_searchNumber})
                  > 0;
        if (written)
            icon.record(journal);
        tx.commit();
        if (written)
            icon.adopt(journal);
    } catch (const AppError& e) {
        db.close();
        showError(e, this);
        return false;
    }
    db.close();
    if (!written) {
        // Deleted meanwhile: no notice; the list again, the fields kept.
        m_searchNumber = 0;
        m_searchPosition = -1;
        LoadSearchList();
        return false;
    }
    m_loadedTitle = m_pageTitle->text();
    // The box is written only if trimming changed the text; it then shows exactly what was stored,
    // and the remembered value is taken from it.
    if (m_description->text() != description)
        m_description->setText(description);
    m_loadedDescription = m_description->text();
    m_loadedKeywords = joined;
    ShowSavedNotice();
    return true;
}

// True when the page may be left: nothing changed, the user said No, or the save succeeded. False
// only after a Yes whose save failed; the callers then put their list or button back.
bool fSearchGr::SavedOrDropped() {
    if (IsSearchPageChanged()
        && MsgBox::show(QStringLiteral("内容が変更されています。\r\n変更した内容を保存しますか？"),
                        MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("変更確認"), this)
               == MsgBox::vbYes)
        return SaveSearchPage();
    return true;
}

void fSearchGr::SwitchSearchKind(int kind) {
    if (!SavedOrDropped()) {
        // The kind shown stays, with the page and its edits.
        for (QToolButton* b : m_searchKinds)
            b->blockSignals(true);
        m_searchKinds[m_searchKind]->setChecked(true);
        for (QToolButton* b : m_searchKinds)
            b->blockSignals(false);
        return;
    }
    m_searchKind = kind;
    for (int i = 0; i < 3; ++i)
        m_searchKinds[i]->setStyleSheet(i == kind ? QStringLiteral("background-color: #FFFFFF;")
                                                  : QStringLiteral("background-color: #E0E0E0;"));
    // The open number stays: after a No above, opening the first entry asks again for
    // the texts still in the fields, and a Yes there writes them where they came from.
    m_searchPosition = -1;
    LoadSearchList();
    if (m_searches->count() > 0) {
        EnableSearchPageFields(true);
        m_searches->setCurrentRow(0);
        OpenSearch(0);
    } else {
        EnableSearchPageFields(false);
        // Set after the fields were emptied and only when the new kind has no searches; the change
        // test then answers false until a search is opened.
        m_searchNumber = 0;
    }
}

void fSearchGr::AddKeyword() {
    const QString word = m_keywordBox->text();
    if (word.isEmpty())
        return;
    // A word already in the list is compared exactly, with upper and lower case distinct, and is
    // not added twice. The text then stays in the box; it is cleared only after a word was really
    // added. The list is stored with the next save of the page.
    for (int i = 0; i < m_keywords->count(); ++i)
        if (m_keywords->item(i)->text() == word)
            return;
    m_keywords->addItem(word);
    m_keywordBox->clear();
}

void fSearchGr::DeleteKeyword() {
    const int row = m_keywords->currentRow();
    if (row < 0)
        return;
    // takeItem removes the entry from the list but does not free it; from then on it belongs to
    // this code.
    delete m_keywords->takeItem(row);
    // The word above becomes current, so that repeated presses delete upward: after row 2 it is
    // row 1, after row 0 the new row 0.
    if (m_keywords->count() > 0)
        m_keywords->setCurrentRow(row > 0 ? row - 1 : 0);
}

// One question covers both tabs, and a Yes saves the page and the group. Their results are not
// looked at, so the window also closes when a save was refused or failed.
void fSearchGr::closeEvent(QCloseEvent* e) {
    try {
        if ((IsGroupChanged() || IsSearchPageChanged())
            && MsgBox::show(QStringLiteral("内容が変更されています。\r\n変更した内容を保存しますか？"),
                            MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("変更確認"), this)
                   == MsgBox::vbYes) {
            // The row tests keep a save from answering with its "please select" message on a tab
            // where nothing is chosen.
            if (m_searches->currentRow() >= 0)
                SaveSearchPage();
            if (m_list->currentRow() >= 0)
                SaveGroup();
        }
        // Runs after a No and without any edits as well: moving a group is not part of
        // IsGroupChanged, so an order changed since the last save would otherwise be lost.
        SaveGroupOrder();
    } catch (const AppError&) {
        // The window always closes; the saves reported their own errors.
    }
    e->accept();
}
