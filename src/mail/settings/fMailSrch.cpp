/*
 * Builds and runs the mail search window: the folder tree, the conditions, the result grid and the
 * opening of a found mail. A window request fills the public fields and calls sub_load, which sets
 * the limits and tab order, lets InitSearch prepare folders and conditions, and then shows the
 * window. One combo box serves the six date boxes by standing over the one that has the focus; its
 * tag names that box. While SearchActive is set the window refuses to close and a new request gets
 * the running window. An opened unread mail is marked read in the store and the grid, then
 * reported to the opener.
 */
#include "mail/settings/fMailSrch.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "mail/MailFolderTree.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_folders.h"
#include "mail/mMail_history.h"
#include "mail/mMail_pictures.h"
#include "mail/mMail_store.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "core/log/NamedCall.h"

namespace {

constexpr unsigned int kCyan = 0xFFFFC0;   // RGB 192, 255, 255
constexpr unsigned int kYellow = 0xC0FFFF; // RGB 255, 255, 192
constexpr int kCentre = 4;
constexpr int kLeft = 1;

// One column of the result grid: the key is the name the code looks it up by, the caption is what
// the header shows.
struct ListColumn {
    const char16_t* key;
    const char16_t* caption;
    int width; // twips; 0 hidden
};
// Entry i becomes grid column i + 1. The code finds columns by key, so the order here decides the
// display alone. The hidden columns carry the data that OpenMail needs, and three captions are
// empty because InitSearch puts pictures in those headers.
constexpr ListColumn kColumns[] = {
    {u"No", u"No", 705},         {u"PIN", u"", 900},      {u"重要度", u"", 900},     {u"添付", u"", 900},
    {u"差出人", u"差出人", 900}, {u"件名", u"件名", 4005}, {u"日時", u"日時", 900},   {u"GOID", u"", 0},
    {u"保存フォルダ", u"", 0},   {u"アドレス", u"", 0},    {u"フラグ", u"", 0},       {u"添付ファイル数", u"", 0},
    {u"顧客番号", u"", 0},       {u"旗", u"", 0},
};

const QStringList kStoreFolders = {QStringLiteral("受信フォルダ\\"), QStringLiteral("送信済フォルダ\\"),
                                   QStringLiteral("未送信フォルダ\\"), QStringLiteral("迷惑メール\\"),
                                   QStringLiteral("削除済\\"), QStringLiteral("tmp\\")};

// Gives names such as txtTouYY(0). dateBoxKind and GetDropDownTarget rely on this form, so
// changing it would cut the date boxes off from their drop-down.
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1StringView(name)).arg(i); }

int col(const FlexGrid* grid, const char16_t* key) { return grid->ColIndex(QString::fromUtf16(key)); }

QString cellText(const FlexGrid* grid, int row, const char16_t* key) {
    // A key the grid does not know reads as empty text instead of addressing column -1.
    const int c = col(grid, key);
    return c < 0 ? QString() : grid->TextMatrix(row, c);
}

void setRowBold(FlexGrid* grid, int row, bool bold) {
    // Starts at the No column and at 1 at the least, which leaves out the hidden column 0 and
    // covers a key that is not found.
    for (int c = qMax(1, col(grid, u"No")); c < grid->Cols(); ++c)
        grid->setCellFontBold(row, c, bold);
}

// The part of a date a box holds; it decides the list, the length limit and the check of the
// shared drop-down.
enum class DateBox { None, Year, Month, Day };

DateBox dateBoxKind(const QWidget* w) {
    // A null widget has no name and gives None, so callers can pass the result of
    // GetDropDownTarget without testing it.
    const QString name = w ? w->objectName() : QString();
    if (name.startsWith(QStringLiteral("txtTouYY(")))
        return DateBox::Year;
    if (name.startsWith(QStringLiteral("txtTouMM(")))
        return DateBox::Month;
    if (name.startsWith(QStringLiteral("txtTouDD(")))
        return DateBox::Day;
    return DateBox::None;
}

void inputError(const QString& text, QWidget* parent) {
    MsgBox::show(text, MsgBox::vbCritical, QStringLiteral("入力エラー"), parent);
}

// Tells the opener that a listed mail was marked read, through its invokable
// SrchForm_change(GOID, number, 保存フォルダ) when it has one (openers without it get
// no call); the number goes as the parameter's type (text or number), another type is
// a fault of the program (NamedCall).
void callSrchFormChange(QObject* owner, const QString& goid, const QString& number, const QString& folder) {
    const QMetaObject* meta = owner->metaObject();
    // Starting at methodOffset looks at the methods declared by the opener's own class, leaving
    // out those of its base classes.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() != "SrchForm_change" || m.parameterCount() != 3)
            continue;
        // The number is read from text once and then handed over in the type the opener declares:
        // "12" goes as the text 12, as a short or int 12, or as the double 12.0. The direct
        // connection means the opener has finished when invoke returns.
        const double value = VbConvert::Val(number);
        switch (m.parameterType(1)) {
        case QMetaType::QString:
            m.invoke(owner, Qt::DirectConnection, Q_ARG(QString, goid), Q_ARG(QString, QString::number(value, 'g', 15)),
                     Q_ARG(QString, folder));
            break;
        case QMetaType::Short:
            m.invoke(owner, Qt::DirectConnection, Q_ARG(QString, goid), Q_ARG(qint16, qint16(value)), Q_ARG(QString, folder));
            break;
        case QMetaType::Int:
            m.invoke(owner, Qt::DirectConnection, Q_ARG(QString, goid), Q_ARG(int, int(value)), Q_ARG(QString, folder));
            break;
        case QMetaType::Double:
            m.invoke(owner, Qt::DirectConnection, Q_ARG(QString, goid), Q_ARG(double, value), Q_ARG(QString, folder));
            break;
        default: NamedCall::reportMissing(owner, "SrchForm_change"); break;
        }
        // The first method with this name and three parameters is the one called; further
        // overloads are not tried.
        return;
    }
}

} // namespace

void fMailSrch::registerWindow() {
    WindowRegistry::registerFactory<fMailSrchRequest>([](const FeatureRequest& from, const fMailSrchRequest& r) -> QWidget* {
        // One search window at a time: while a search runs, the running window (which
        // refuses to close) is brought forward instead of a second one.
        QWidget* loaded = nullptr;
        if (mShellKt::FindLoadedForm(QStringLiteral("fMailSrch"), loaded))
            if (auto* running = qobject_cast<fMailSrch*>(loaded); running && running->SearchActive) {
                running->raise();
                running->activateWindow();
                return running;
            }
        auto* w = new fMailSrch;
        // The fields are set before sub_load, because InitSearch and ClearConditions read them to
        // choose the start folder and the label of the first panel.
        w->MailSrch_CallType = qint16(r.MailSrch_CallType);
        w->MailSrch_SelectFolder = r.MailSrch_SelectFolder;
        w->MailSrch_CustNumber = r.MailSrch_CustNumber;
        w->sub_load(from.menu);
        return w;
    });
}

fMailSrch::fMailSrch() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("fMailSrch"));
    setWindowTitle(QStringLiteral("メッセージ検索"));
    // Closing deletes the window, so it must not be closed in the middle of a run; closeEvent
    // refuses that.
    setAttribute(Qt::WA_DeleteOnClose);
    VbControl::setBackColor(this, kCyan);
    // The controls must exist before the wiring, which connects through the member pointers set
    // here.
    buildControls();
    wireControls();
    resize(713, 436);
}

fMailSrch::~fMailSrch() {
    // The controls' last focus changes while the window goes find no tab order.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void fMailSrch::buildControls() {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    m_tree = new MailFolderTree(QStringLiteral("ssMailTree"));
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setMinimumWidth(180);
    // Lets eventFilter see the keys of the tree before the tree handles them.
    m_tree->installEventFilter(this);
    top->addWidget(m_tree, 1);

    auto* right = new QVBoxLayout;
    top->addLayout(right, 3);
    auto* conditions = new QGroupBox(QStringLiteral("検索条件指定"));
    right->addWidget(conditions);
    auto* grid = new QGridLayout(conditions);

    grid->addWidget(new QLabel(QStringLiteral("検索フォルダ指定")), 0, 0);
    m_lbMailSelect = new QLabel;
    m_lbMailSelect->setObjectName(QStringLiteral("lbMailSelect"));
    grid->addWidget(m_lbMailSelect, 0, 1, 1, 2);
    m_chkSubFolder = new QCheckBox(QStringLiteral("サブフォルダ内も検索する"));
    m_chkSubFolder->setObjectName(QStringLiteral("chkSubFolder"));
    grid->addWidget(m_chkSubFolder, 0, 3, 1, 2);

    auto* kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel(QStringLiteral("添付")));
    m_cmbTemp = new VbComboBox(QStringLiteral("cmbTemp"), nullptr);
    for (const char* t : {"全て", "有り", "無し"})
        m_cmbTemp->addItem(QString::fromUtf8(t));
    kinds->addWidget(m_cmbTemp);
    kinds->addWidget(new QLabel(QStringLiteral("重要度")));
    m_cmbFlg = new VbComboBox(QStringLiteral("cmbFlg"), nullptr);
    for (const char* t : {"全て", "重要", "通常", "軽度"})
        m_cmbFlg->addItem(QString::fromUtf8(t));
    kinds->addWidget(m_cmbFlg);
    kinds->addStretch();
    grid->addLayout(kinds, 1, 0, 1, 5);

    auto* dates = new QGroupBox(QStringLiteral("日付検索設定"));
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->addWidget(new QLabel(QStringLiteral("受信日")));
    for (int i = 0; i < 2; ++i) {
        m_txtTouYY[i] = new VbTextBox(indexed("txtTouYY", i), nullptr);
        m_txtTouMM[i] = new VbTextBox(indexed("txtTouMM", i), nullptr);
        m_txtTouDD[i] = new VbTextBox(indexed("txtTouDD", i), nullptr);
        m_txtTouYY[i]->setFixedWidth(52);
        m_txtTouMM[i]->setFixedWidth(36);
        m_txtTouDD[i]->setFixedWidth(36);
        // A box keeps its place while the drop-down stands over it.
        for (VbTextBox* box : {m_txtTouYY[i], m_txtTouMM[i], m_txtTouDD[i]}) {
            QSizePolicy policy = box->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            box->setSizePolicy(policy);
        }
        dateRow->addWidget(m_txtTouYY[i]);
        dateRow->addWidget(new QLabel(QStringLiteral("年")));
        dateRow->addWidget(m_txtTouMM[i]);
        dateRow->addWidget(new QLabel(QStringLiteral("月")));
        dateRow->addWidget(m_txtTouDD[i]);
        dateRow->addWidget(new QLabel(i == 0 ? QStringLiteral("日～") : QStringLiteral("日")));
    }
    dateRow->addStretch();
    grid->addWidget(dates, 2, 0, 1, 5);
    // Stands over a date box while that box has the focus; outside every layout.
    m_cmbDropDown = new VbComboBox(QStringLiteral("cmbDropDown"), dates, true);
    m_cmbDropDown->hide();

    auto* words = new QGroupBox;
    auto* wordGrid = new QGridLayout(words);
    auto* wordCaption = new QHBoxLayout;
    wordCaption->addWidget(new QLabel(QStringLiteral("文字列検索")));
    m_cmbTextSelect = new VbComboBox(QStringLiteral("cmbTextSelect"), nullptr);
    m_cmbTextSelect->addItem(QStringLiteral("AND"));
    m_cmbTextSelect->addItem(QStringLiteral("OR"));
    wordCaption->addWidget(m_cmbTextSelect);
    wordCaption->addStretch();
    wordGrid->addLayout(wordCaption, 0, 0, 1, 2);
    const char* fieldNames[] = {"差出人", "件名", "本文"};
    for (int i = 0; i < 3; ++i) {
        m_chkMojiSelect[i] = new QCheckBox(QString::fromUtf8(fieldNames[i]));
        m_chkMojiSelect[i]->setObjectName(indexed("chkMojiSelect", i));
        m_txtMoji[i] = new VbTextBox(indexed("txtMoji", i), nullptr);
        wordGrid->addWidget(m_chkMojiSelect[i], i + 1, 0);
        wordGrid->addWidget(m_txtMoji[i], i + 1, 1);
    }
    grid->addWidget(words, 3, 0, 1, 4);

    m_searchType = new QGroupBox(QStringLiteral("検索タイプ"));
    m_searchType->setObjectName(QStringLiteral("fraSearchType"));
    auto* typeBox = new QVBoxLayout(m_searchType);
    m_optAddOr[0] = new QRadioButton(QStringLiteral("全てを含む"));
    m_optAddOr[1] = new QRadioButton(QStringLiteral("いずれかを含む"));
    for (int i = 0; i < 2; ++i) {
        m_optAddOr[i]->setObjectName(indexed("optAddOr", i));
        typeBox->addWidget(m_optAddOr[i]);
    }
    grid->addWidget(m_searchType, 3, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_pbSrch = new QPushButton(QStringLiteral("検索開始"));
    m_pbSrch->setObjectName(QStringLiteral("pbSrch"));
    m_pbStop = new QPushButton(QStringLiteral("中止"));
    m_pbStop->setObjectName(QStringLiteral("pbStop"));
    m_pbStop->hide();
    m_pbReset = new QPushButton(QStringLiteral("リセット"));
    m_pbReset->setObjectName(QStringLiteral("pbReset"));
    buttons->addWidget(m_pbSrch);
    buttons->addWidget(m_pbStop);
    buttons->addWidget(m_pbReset);
    right->addLayout(buttons);

    m_list = new FlexGrid(QStringLiteral("VsMailList"));
    m_list->setRows(1);
    // Column 0 is an extra hidden one, so the 14 entries of kColumns make 15 grid columns.
    m_list->setCols(int(std::size(kColumns)) + 1);
    m_list->setColHidden(0, true);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const ListColumn& c = kColumns[i];
        const int g = i + 1;
        const QString key = QString::fromUtf16(c.key);
        m_list->setColKey(g, key);
        m_list->setTextMatrix(0, g, QString::fromUtf16(c.caption));
        m_list->setColHidden(g, c.width == 0);
        // A hidden column keeps the default width, since 0 in the table stands for hidden and not
        // for a size.
        if (c.width > 0)
            m_list->setColWidth(g, c.width);
        const bool centred = key == u"PIN" || key == u"重要度" || key == u"添付";
        m_list->setColAlignment(g, centred ? kCentre : kLeft);
        m_list->setFixedAlignment(g, centred ? kCentre : kLeft);
    }
    m_list->setEditable(0);
    m_list->setExplorerBar(FlexGrid::ExSort);
    m_list->setSelectionMode(FlexGrid::SelByRow);
    outer->addWidget(m_list, 1);

    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("ssBar"));
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        m_panel[i] = new QLabel;
        m_panel[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        bar->addWidget(m_panel[i], i == 0 ? 1 : 3);
    }
    outer->addWidget(bar);

    for (QWidget* w : std::initializer_list<QWidget*>{conditions, dates, words, m_searchType})
        VbControl::setBackColor(w, kCyan);
    for (QWidget* w : std::initializer_list<QWidget*>{m_txtTouYY[0], m_txtTouMM[0], m_txtTouDD[0], m_txtTouYY[1],
                                                       m_txtTouMM[1], m_txtTouDD[1], m_cmbTemp, m_cmbFlg, m_cmbDropDown})
        VbControl::setBackColor(w, kYellow);
}

void fMailSrch::wireControls() {
    connect(m_tree, &ChoiceTree::nodeChosen, this, [this](QTreeWidgetItem* node) { NodeClick(node); });
    for (int i = 0; i < 3; ++i)
        connect(m_chkMojiSelect[i], &QCheckBox::toggled, this, [this, i] { wordBoxLook(i); });
    for (int i = 0; i < 2; ++i)
        for (VbTextBox* box : {m_txtTouYY[i], m_txtTouMM[i], m_txtTouDD[i]})
            connect(box, &VbTextBox::GotFocus, this, [this, box] { ShowDropDown(box); });
    for (VbTextBox* box : m_txtMoji)
        connect(box, &VbTextBox::KeyDown, this, [this, box](int& code, int&) {
            if (code == VbKeys::vbKeyReturn)
                m_tabOrder.NextSetFocus(box);
        });

    VbComboBox* drop = m_cmbDropDown;
    // One filter serves the boxes of all three kinds, so it is set up again at each key from the
    // box now covered: digits only, at most four for a year and two for a month or day. Without a
    // covered box the key passes unfiltered.
    connect(drop, &VbComboBox::KeyPress, this, [this](int& key) {
        const DateBox kind = dateBoxKind(GetDropDownTarget());
        if (kind == DateBox::None)
            return;
        m_asciiCode.StyleReset();
        m_asciiCode.setText(m_cmbDropDown->text());
        m_asciiCode.setPressChar(QStringLiteral("[0-9]"));
        m_asciiCode.setMaxLength(kind == DateBox::Year ? 4 : 2);
        m_asciiCode.KeyAsciiConv(key, true);
    });
    // Runs on changes of the text itself, which covers input that did not come as a key press. The
    // inner text box can be missing, hence the test.
    connect(drop, &VbComboBox::Change, this, [this] {
        if (m_cmbDropDown->textBox())
            mShellKt::StripForbiddenChars(m_cmbDropDown->textBox(), 0);
    });
    // Return checks the value before moving on, so a refused one keeps the focus in the box.
    connect(drop, &VbComboBox::KeyDown, this, [this](int& code, int&) {
        if (code != VbKeys::vbKeyReturn)
            return;
        if (GetDropDownTarget() != nullptr && !CheckDropDown())
            return;
        m_tabOrder.NextSetFocus(m_cmbDropDown);
    });
    // Leaving the box by other ways goes through the same check, and a refusal cancels the
    // leaving.
    connect(drop, &VbComboBox::Validate, this, [this](bool& cancel) {
        if (GetDropDownTarget() != nullptr)
            cancel = !CheckDropDown();
    });
    // After a refusal the focus is fetched back and the drop-down stays. Otherwise HideDropDown
    // carries the value into the covered box; without it the typed text would not reach the date
    // box.
    connect(drop, &VbComboBox::LostFocus, this, [this] {
        if (DropDownRefused) {
            m_cmbDropDown->setFocus(Qt::OtherFocusReason);
            return;
        }
        HideDropDown();
    });

    connect(m_list, &FlexGrid::DblClick, this, [this] {
        const int row = m_list->MouseRow();
        // Row 0 is the header and a click beside the rows can give a row outside the grid, so
        // neither opens a mail.
        if (row >= 1 && row < m_list->Rows() && m_list->MouseCol() >= 0)
            OpenMail(row);
    });
    // Sorting moves the rows, so the current mail is remembered by its row data and found again
    // once the order has changed.
    connect(m_list, &FlexGrid::BeforeSort, this, [this](int, int&, bool&) { rememberCurrent(); });
    connect(m_list, &FlexGrid::AfterSort, this, [this](int c, int order) {
        m_list->Sort(c, order);
        restoreCurrent();
    });
    connect(m_pbSrch, &QPushButton::clicked, this, [this] { pbSrch_Click(); });
    connect(m_pbStop, &QPushButton::clicked, this, [this] { pbStop_Click(); });
    connect(m_pbReset, &QPushButton::clicked, this, [this] { pbReset_Click(); });
}

// The key of the root node and the start of the others. It ends in a backslash because MailFolder
// does, and it holds only after InitSearch has set MailFolder.
QString fMailSrch::RootKey() const { return AppFolder() + MailFolder; }

// Panels count from 1. A number outside 1 and 2 reads as empty text here, while setStatus indexes
// directly and expects 1 or 2.
QString fMailSrch::statusText(int panel) const { return panel >= 1 && panel <= 2 ? m_panel[panel - 1]->text() : QString(); }

void fMailSrch::setStatus(int panel, const QString& text) { m_panel[panel - 1]->setText(text); }

// The last step of opening the window, called once the request fields are set. The work is done
// before show, so the window appears with its tree, conditions and focus ready.
void fMailSrch::sub_load(QWidget* owner) {
    m_owner = owner;
    // Edit limits and list heights of the boxes.
    for (int i = 0; i < 2; ++i) {
        m_txtTouYY[i]->setMaxLength(4);
        m_txtTouMM[i]->setMaxLength(2);
        m_txtTouDD[i]->setMaxLength(2);
    }
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        c->setExtendedUI(true);
        c->setMaxVisibleItems(16);
    }
    m_tabOrder.setTargetForm(this);
    m_tabOrder.ControlTabs(false);
    m_tabOrder.AddTabs({m_chkSubFolder, m_cmbTemp, m_cmbFlg, m_txtTouYY[0], m_txtTouMM[0], m_txtTouDD[0], m_txtTouYY[1],
                        m_txtTouMM[1], m_txtTouDD[1], m_cmbTextSelect, m_chkMojiSelect[0], m_txtMoji[0],
                        m_chkMojiSelect[1], m_txtMoji[1], m_chkMojiSelect[2], m_txtMoji[2], m_optAddOr[0],
                        m_optAddOr[1]});
    // This also decides whether the sub-folder box is hidden, which the choice of the first focus
    // below depends on. That choice asks isHidden because no control counts as visible before
    // show.
    InitSearch();
    // Above its owner without belonging to it: closing the owner during a run does not
    // delete the window under the run.
    if (m_owner) {
        // Asking for the window id creates the native window; before that windowHandle would be
        // null and there would be nothing to set the owner on.
        winId();
        if (QWindow* ownerWindow = m_owner->window()->windowHandle())
            windowHandle()->setTransientParent(ownerWindow);
    }
    // The first control of the tab order that can take the focus.
    (m_chkSubFolder->isHidden() ? static_cast<QWidget*>(m_cmbTemp) : m_chkSubFolder)->setFocus(Qt::OtherFocusReason);
    show();
}

// Prepares the window when it opens and on a reset. MailFolder comes first because RootKey is
// built from it, and the folders are made before the tree is. Data set 2 gives mail2 with a
// closing backslash.
void fMailSrch::InitSearch() {
    MailFolder = QStringLiteral("mail") + StoreTables::SelectNumber() + QLatin1Char('\\');
    ClearConditions();
    CreateMailFolders();
    // Without a requested folder the tree starts at the root, which means a search through the
    // whole mailbox.
    MakeFolderTree(MailSrch_SelectFolder.isEmpty() ? RootKey() : MailSrch_SelectFolder);
    const ImageList& pictures = mMail::MailPictures();
    m_list->setCellPicture(0, col(m_list, u"重要度"), pictures.picture(QStringLiteral("HIGH")), kCentre);
    m_list->setCellPicture(0, col(m_list, u"添付"), pictures.picture(QStringLiteral("ATTECHMENT")), kCentre);
    m_list->setCellPicture(0, col(m_list, u"PIN"), pictures.picture(QStringLiteral("PIN")), kCentre);
    // A mail remembered from the previous list must not be selected in the next one.
    m_rememberedGoid.clear();
}

void fMailSrch::ClearConditions() {
    m_cmbTextSelect->setText(QStringLiteral("AND"));
    m_chkSubFolder->setChecked(false);
    m_cmbFlg->setText(QStringLiteral("全て"));
    m_cmbTemp->setText(QStringLiteral("全て"));
    for (int i = 0; i < 3; ++i) {
        m_chkMojiSelect[i]->setChecked(false);
        m_txtMoji[i]->clear();
        // Unticking a box that is already unticked sends no toggled signal, so the look of the
        // text box is set directly.
        wordBoxLook(i);
    }
    m_optAddOr[0]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        for (VbTextBox* box : {m_txtTouYY[i], m_txtTouMM[i], m_txtTouDD[i]})
            box->clear();
    QString label;
    // The call type picks the caption: type 1 with number 123 gives 顧客番号：123, type 2 gives
    // 業者番号：123, and another type shows the number alone. Without a number the panel stays empty.
    if (!MailSrch_CustNumber.isEmpty()) {
        if (MailSrch_CallType == 1)
            label = QStringLiteral("顧客番号：") + MailSrch_CustNumber;
        else if (MailSrch_CallType == 2)
            label = QStringLiteral("業者番号：") + MailSrch_CustNumber;
        else
            label = MailSrch_CustNumber;
    }
    setStatus(1, label);
    setStatus(2, QString());
    m_list->setRows(1);
}

void fMailSrch::CreateMailFolders() {
    // A folder that cannot be made simply does not appear in the tree.
    const QString root = RootKey();
    QDir().mkpath(AppEnv::nativePath(root));
    // mkpath also succeeds for a folder that exists, so this can run at each opening and reset.
    for (const QString& folder : kStoreFolders)
        QDir().mkpath(AppEnv::nativePath(root + folder));
}

// Rebuilds the tree and selects the folder given by its full key. A key outside the root, or one
// that leads nowhere, leaves the root selected.
void fMailSrch::MakeFolderTree(const QString& key) {
    const ImageList& pictures = mMail::MailPictures();
    const QString root = RootKey();
    m_tree->clearNodes();
    QTreeWidgetItem* rootNode = m_tree->addNode(nullptr, root, QStringLiteral("メールBox"),
                                                pictures.picture(QStringLiteral("FOLDER")),
                                                pictures.picture(QStringLiteral("OPEN_FOLDER")));
    rootNode->setExpanded(true);
    // The root is made current before the walk, so that there is a selected node whatever the walk
    // finds.
    m_tree->setCurrentItem(rootNode);
    if (key.startsWith(root) && key.size() > root.size())
        mMail::ExpandFolderPath(*m_tree, key.mid(root.size()), root);
    if (QTreeWidgetItem* node = m_tree->node(key))
        m_tree->setCurrentItem(node);
    // The label and the sub-folder box follow the node the walk reached, which is the
    // folder a run searches.
    QTreeWidgetItem* selected = m_tree->currentItem();
    // At the root the sub-folder box is ticked and hidden, because searching the whole mailbox
    // means searching what lies below it. For another folder the user gets the choice, starting
    // unticked.
    if (selected == rootNode) {
        m_lbMailSelect->setText(QStringLiteral("メールBox"));
        m_chkSubFolder->setChecked(true);
        m_chkSubFolder->hide();
    } else {
        m_lbMailSelect->setText(m_tree->key(selected).mid(root.size()));
        m_chkSubFolder->setChecked(false);
        m_chkSubFolder->show();
    }
}

void fMailSrch::NodeClick(QTreeWidgetItem* node) {
    if (node == nullptr)
        return;
    const QString key = m_tree->key(node);
    if (key == RootKey()) {
        m_lbMailSelect->setText(QStringLiteral("メールBox"));
        m_chkSubFolder->setChecked(true);
        m_chkSubFolder->hide();
        return;
    }
    m_lbMailSelect->setText(key.mid(RootKey().size()));
    // The tick is reset only when coming from the root, where it was forced. Going from one folder
    // to another keeps the user's choice.
    if (m_chkSubFolder->isHidden()) {
        m_chkSubFolder->setChecked(false);
        m_chkSubFolder->show();
    }
}

void fMailSrch::pbReset_Click() {
    // InitSearch returns to the folder the window was opened with, so the selection, label and
    // sub-folder box are moved to the inbox afterwards.
    InitSearch();
    const QString inbox = RootKey() + QStringLiteral("受信フォルダ\\");
    if (QTreeWidgetItem* node = m_tree->node(inbox))
        m_tree->setCurrentItem(node);
    m_lbMailSelect->setText(QStringLiteral("受信フォルダ\\"));
    m_chkSubFolder->setChecked(false);
    m_chkSubFolder->show();
}

void fMailSrch::wordBoxLook(int i) {
    const bool on = m_chkMojiSelect[i]->isChecked();
    // A text box is open when its tick is set and the tick box itself is enabled; while the
    // conditions are locked it stays closed. The colour follows the tick alone, so locking does
    // not change it.
    m_txtMoji[i]->setEnabled(on && m_chkMojiSelect[i]->isEnabled());
    VbControl::setBackColor(m_txtMoji[i], on ? kYellow : VbControl::buttonFace());
}

// Locks or opens the search conditions together with the grid and the tree. Locking also empties
// the grid down to its header.
void fMailSrch::EnableConditions(bool flag) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_pbSrch, m_pbReset, m_list, m_chkSubFolder, m_cmbTemp, m_cmbFlg,
                                                       m_cmbTextSelect, m_chkMojiSelect[0], m_chkMojiSelect[1],
                                                       m_chkMojiSelect[2], m_searchType, m_optAddOr[0], m_optAddOr[1],
                                                       m_tree})
        w->setEnabled(flag);
    // The word boxes are handled apart from the list above, since opening the conditions must not
    // open a box whose tick is missing.
    for (int i = 0; i < 3; ++i)
        m_txtMoji[i]->setEnabled(flag && m_chkMojiSelect[i]->isChecked());
    if (!flag)
        m_list->setRows(1);
}

// Tests which parts of the two dates are filled; the values themselves are checked by
// CheckDropDown. Nothing, a year, a year with a month, and a full date are accepted. 2024 with day
// 05 and no month asks for the month, and a month without a year asks for the year.
bool fMailSrch::CheckDateInput() {
    for (int i = 0; i < 2; ++i) {
        const bool year = !m_txtTouYY[i]->text().isEmpty();
        const bool month = !m_txtTouMM[i]->text().isEmpty();
        const bool day = !m_txtTouDD[i]->text().isEmpty();
        QString text;
        if (!year && (month || day))
            text = QStringLiteral("確認年を入力してください。");
        else if (year && day && !month)
            text = QStringLiteral("確認月を入力してください。");
        if (!text.isEmpty()) {
            MsgBox::show(text, MsgBox::vbCritical, QStringLiteral("物件情報検索"), this);
            // The first incomplete date ends the check, so one message appears at a time.
            return false;
        }
    }
    return true;
}

// ---- the date drop-down

VbTextBox* fMailSrch::GetDropDownTarget() const {
    // The tag holds the object name of the covered box, and an empty tag means that the drop-down
    // is not in use.
    const QString name = m_cmbDropDown->tag();
    if (name.isEmpty())
        return nullptr;
    for (int i = 0; i < 2; ++i)
        for (VbTextBox* box : {m_txtTouYY[i], m_txtTouMM[i], m_txtTouDD[i]})
            if (box->objectName() == name)
                return box;
    return nullptr;
}

void fMailSrch::ShowDropDown(VbTextBox* box) {
    // A hidden box is the one already covered, so there is nothing to do for it.
    if (box == nullptr || box->isHidden())
        return;
    // If the drop-down still covers another box, its value is written back there first; otherwise
    // the refill below would lose it.
    if (GetDropDownTarget() != nullptr)
        HideDropDown();
    VbComboBox* drop = m_cmbDropDown;
    // The drop-down takes the box's place in the tab order; HideDropDown gives it back.
    m_tabOrder.ReplaceTab(box, drop);
    // The position of the box counts within its parent, so the drop-down needs the same parent
    // before the geometry is copied.
    if (drop->parentWidget() != box->parentWidget())
        drop->setParent(box->parentWidget());
    QFont font = drop->font();
    font.setPointSizeF(box->font().pointSizeF());
    drop->setFont(font);
    drop->setGeometry(box->x(), box->y(), qMax(1, box->width() - 1), qMax(box->height(), drop->sizeHint().height()));
    drop->setTag(box->objectName());
    // Signals are blocked while the list is refilled, so that emptying it and setting the text do
    // not run the Change handler as if the user had typed.
    drop->blockSignals(true);
    drop->clear();
    // The empty first entry lets the user clear this part of the date again.
    drop->addItem(QString());
    switch (dateBoxKind(box)) {
    case DateBox::Year:
        // Newest first: in 2003 the list would read 2003, 2002, 2001, 2000.
        for (int y = Clock::today().year(); y >= 2000; --y)
            drop->addItem(QString::number(y));
        break;
    case DateBox::Month:
        // Two digits, 01 to 12, the same form in which CheckDropDown writes a typed value.
        for (int m = 1; m <= 12; ++m)
            drop->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        break;
    case DateBox::Day:
        for (int d = 1; d <= 31; ++d)
            drop->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
        break;
    case DateBox::None: break;
    }
    drop->setText(box->text());
    drop->blockSignals(false);
    DropDownRefused = false;
    drop->show();
    drop->raise();
    // The focus moves to the drop-down before the box is hidden. Hiding the box while it still had
    // the focus would make Qt pass the focus to some other control.
    drop->setFocus(Qt::OtherFocusReason);
    box->hide();
}

void fMailSrch::HideDropDown() {
    // The covered box is found through the tag, so the tab place and the text go back before the
    // tag is emptied. With no covered box this part is skipped and a repeated call does no harm.
    if (VbTextBox* box = GetDropDownTarget()) {
        m_tabOrder.ReturnTab(box, m_cmbDropDown);
        box->setText(m_cmbDropDown->text());
        box->show();
    }
    // The tag goes before the hiding: hiding can take the focus away and bring the LostFocus
    // handler back here, which then finds no covered box and does not write again.
    m_cmbDropDown->setTag(QString());
    m_cmbDropDown->hide();
}

// Checks the text for the kind of box covered and rewrites an accepted value in its fixed width.
// False means that a message was shown and DropDownRefused is set, which makes LostFocus fetch the
// focus back. An empty text is accepted for each kind.
bool fMailSrch::CheckDropDown() {
    const DateBox kind = dateBoxKind(GetDropDownTarget());
    const QString text = m_cmbDropDown->text();
    QString refusal;
    QString accepted = text;
    switch (kind) {
    case DateBox::Year:
        if (text.isEmpty())
            break;
        if (!VbConvert::IsNumeric(text)) {
            refusal = QStringLiteral("数字を入力してください");
        } else if (const auto date = VbDate::CDate(QString(text + QStringLiteral("/01/01")))) {
            // The year is the one CDate reads from the text with /01/01 added, written back in
            // four digits, so a shortened year appears in the form it was understood.
            accepted = QStringLiteral("%1").arg(date->date().year(), 4, 10, QLatin1Char('0'));
        } else {
            refusal = QStringLiteral("入力した文字が日付として認識できません");
        }
        break;
    case DateBox::Month:
    case DateBox::Day: {
        // Month 13 or day 32 is refused with the limit in the message, while 3 is accepted and
        // becomes 03. Whether the day exists in the chosen month is not tested here.
        const int limit = kind == DateBox::Month ? 12 : 31;
        if (text.isEmpty() || !VbConvert::IsNumeric(text))
            break;
        if (VbConvert::Val(text) > limit)
            refusal = QStringLiteral("%1 以下の数字を入力してください。").arg(limit);
        else
            accepted = text.rightJustified(2, u'0');
        break;
    }
    case DateBox::None: break;
    }
    // Set before the box shows, so that the focus the box takes sends the focus back.
    DropDownRefused = !refusal.isEmpty();
    if (DropDownRefused) {
        inputError(refusal, this);
        return false;
    }
    // The text is set only when it differs, which spares a change event for a value already in its
    // final form.
    if (accepted != text)
        m_cmbDropDown->setText(accepted);
    return true;
}

// ---- the list

void fMailSrch::rememberCurrent() {
    const int row = m_list->Row();
    // With the header or no row current, the empty text tells restoreCurrent to leave the
    // selection alone.
    m_rememberedGoid = row >= 1 && row < m_list->Rows() ? m_list->RowData(row).toString() : QString();
}

void fMailSrch::restoreCurrent() {
    if (m_rememberedGoid.isEmpty())
        return;
    for (int r = 1; r < m_list->Rows(); ++r) {
        if (m_list->RowData(r).toString() != m_rememberedGoid)
            continue;
        m_list->setTopRow(r);
        m_list->setRow(r);
        // The whole row is selected from column 1 on, leaving out the hidden column 0.
        m_list->Select(r, 1, r, m_list->Cols() - 1);
        return;
    }
}

QString fMailSrch::RequestMailDataPath(int move, int& mailKind) {
    // The last argument is true while fMailMast is not loaded. The grid and the pictures are those
    // of this window, so a step by move goes through the search results.
    return mMail::RequestGridMailPath(*m_list, mMail::MailPictures(), move, mailKind,
                                      !mShellKt::IsFormLoaded(QStringLiteral("fMailMast")));
}

// Opens the mail of a row in the mail window and, for an unread one, marks it read. Errors from
// either part end in the handler below.
void fMailSrch::OpenMail(int row) {
    try {
        const QString goid = cellText(m_list, row, u"GOID");
        const QString number = cellText(m_list, row, u"顧客番号");
        const QString folder = cellText(m_list, row, u"保存フォルダ");
        const QString path = AppFolder() + MailFolder + folder + goid + QStringLiteral(".eml");
        const int flag = int(VbConvert::Val(cellText(m_list, row, u"フラグ")));
        if (!goid.isEmpty()) {
            if (QFileInfo(AppEnv::nativePath(path)).isFile()) {
                fMailSendRequest request;
                request.ReadMailData = path;
                request.OpenCounts = 0;
                request.FixedSendTo = false;
                request.DeleteFile.clear();
                request.Mode = 1;
                request.GOID.clear();
                // Flag 0 stands for an unread mail. The request is filled from the row before the
                // lines below change the flag to 1.
                request.OpenNonReadMail = flag == 0;
                request.MailState = flag;
                request.CallMailSrch = true;
                QWidget* window = nullptr;
                WindowRegistry::open(FeatureRequest{.menu = this}, request, window);
            } else {
                MsgBox::show(QStringLiteral("選択メールが存在しません。"), MsgBox::vbCritical,
                             QStringLiteral("選択メール未検出"), this);
            }
        }
        const int no = col(m_list, u"No");
        // A bold No cell is the sign of an unread row. A row that is not bold ends here, so
        // opening a mail twice does not report it to the opener twice.
        if (goid.isEmpty() || !m_list->CellFontBold(row, no))
            return;
        // The store comes first: if writing the flag throws, the row stays bold and the opener is
        // not told of a change that did not happen.
        mMail::SetMailFlag(goid, 1);
        m_list->setTextMatrix(row, col(m_list, u"フラグ"), QStringLiteral("1"));
        setRowBold(m_list, row, false);
        m_list->setCellPicture(row, no, mMail::MailPictures().picture(QStringLiteral("OPEN_MAIL")), kCentre);
        if (m_owner)
            callSrchFormChange(m_owner, goid, number, folder);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fMailSrch.OpenMail"), .parent = this});
    }
}

// ---- window events

void fMailSrch::closeEvent(QCloseEvent* event) {
    // A run still uses this window, and an accepted close would delete it because of
    // WA_DeleteOnClose.
    if (SearchActive) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool fMailSrch::eventFilter(QObject* watched, QEvent* event) {
    // The folder selection changes only by clicking.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key, so the arrows do not move the selection away from the
        // folder the label shows. Other keys and events go on to the usual handling.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
