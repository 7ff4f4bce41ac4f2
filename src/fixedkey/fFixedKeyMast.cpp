// fFixedKeyMast: controls, life cycle, find, hand-over of a key, always on top.
#include "fixedkey/fFixedKeyMast.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/config/PropertyGridManager.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/vb/AppError.h"
#include "platform/ini/IniFile.h"
#include "core/log/ErrorInfo.h"
#include "core/config/WindowPlacement.h"
#include "core/input/cRichTextSet.h"
#include "core/input/cShadowTextBox.h"
#include "core/input/cTabOrder.h"
#include "core/syslib/SysLib_windows.h"
#include "fixedkey/IFixedKeyOwner.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/mFixedKey.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/IEstSrch.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

// Set by instance() and cleared by Unload() before the deferred deletion, so a window on its way
// out is not handed to a new caller.
fFixedKeyMast* fFixedKeyMast::s_instance = nullptr;

namespace {

// Unload() saves the position under the same number from which FormLoad() restores it; changing it
// loses the place users have stored.
constexpr int kWindowEntry = 8;
const char16_t* const kSection = u"CustomFixedProperty";

// Builds the name of one member of a control array, for example "ssStep(2)". Controls are named
// with it at creation and looked up with it later, so both sides must go through this function.
QString arrayName(const QString& name, int index) { return name + u'(' + QString::number(index) + u')'; }

// The edit mark of the keys the wizard can edit: a small pencil.
QPixmap drawEditIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF body;
    body << QPointF(3, 11) << QPointF(11, 3) << QPointF(13, 5) << QPointF(5, 13);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0xF0, 0xC0, 0x30));
    p.drawPolygon(body);
    QPolygonF tip;
    tip << QPointF(3, 11) << QPointF(5, 13) << QPointF(2, 14);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawPolygon(tip);
    return pm;
}

} // namespace

// ---------------------------------------------------------------- the shared window

fFixedKeyMast& fFixedKeyMast::instance() {
    // Builds the window object with its controls but loads no data; that happens in SubLoad().
    // After an Unload() the next call makes a fresh window.
    if (s_instance == nullptr)
        s_instance = new fFixedKeyMast();
    return *s_instance;
}

// Null while no window exists, and unlike instance() it does not create one. A window that was
// created but never passed through SubLoad() is returned as well.
fFixedKeyMast* fFixedKeyMast::loaded() { return s_instance; }

fFixedKeyMast::fFixedKeyMast() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("fFixedKeyMast"));
    setWindowTitle(QStringLiteral("固定キーマスタ"));
    // Closing must not delete the object by itself: closeEvent() turns a close into Unload(),
    // which saves the position first and then schedules the deletion.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_systemFolder = AppFolder() + QStringLiteral("system\\");
    m_showMode = 0;
    // The icon has to exist before createControls(), because the list page puts it into a label.
    // The controls in turn have to exist before connectHandlers(), which looks many of them up by
    // name.
    m_editIcon = drawEditIcon();
    createControls();
    connectHandlers();
}

fFixedKeyMast::~fFixedKeyMast() {
    // By the time the deferred deletion runs, a newer window may already be registered; it is left
    // alone, and the pointer is cleared when it still means this object.
    if (s_instance == this)
        s_instance = nullptr;
}

template <class T>
T* fFixedKeyMast::reg(T* widget) {
    // The key is the object name at the moment of the call; a name given later is not picked up.
    // The widget is returned so that creating, registering and assigning fit in one statement.
    m_controls.insert(widget->objectName(), widget);
    return widget;
}

// ---------------------------------------------------------------- controls

void fFixedKeyMast::createControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    m_zorder = reg(new VbCheckBox(QStringLiteral("chkAlwayZorder0"), QStringLiteral("常に最前面に表示"), this));
    root->addWidget(m_zorder);

    m_sstab = new QStackedWidget(this);
    m_sstab->setObjectName(QStringLiteral("sstab"));
    reg(m_sstab);
    // The first page added becomes the current one, so the stack starts on the list. Later changes
    // go by object name through setPage(), not by position, and the order of the other pages is
    // free.
    m_sstab->addWidget(createListPage());
    m_sstab->addWidget(createStep1Page());
    m_sstab->addWidget(createStep2Page());
    m_sstab->addWidget(createFreePage());
    m_sstab->addWidget(createSearchPage());
    m_sstab->addWidget(createDatePage());
    root->addWidget(m_sstab, 1);
    root->addWidget(createCommandStrip());
    m_status = reg(new QStatusBar(this));
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    root->addWidget(m_status);
}

void fFixedKeyMast::showStatus(const QString& text) {
    if (text.isEmpty())
        m_status->clearMessage();
    else
        m_status->showMessage(text);
}

QString fFixedKeyMast::StatusText() const { return m_status->currentMessage(); }

QWidget* fFixedKeyMast::createListPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("List"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    auto* findRow = new QHBoxLayout;
    m_find = reg(new VbTextBox(QStringLiteral("txtFindText"), page));
    auto* findButton = new QPushButton(QStringLiteral("検索"), page);
    findButton->setObjectName(QStringLiteral("pbFindText"));
    reg(findButton);
    findRow->addWidget(m_find, 1);
    findRow->addWidget(findButton);
    v->addLayout(findRow);

    m_grid = reg(new FlexGrid(QStringLiteral("VsKey"), page));
    v->addWidget(m_grid, 1);

    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("frmDescription"));
    reg(frame);
    // Kept apart from the name lookup because showListPage() turns this frame visible again when
    // the wizard returns to the list.
    m_description = frame;
    auto* fv = new QVBoxLayout(frame);
    auto* iconRow = new QHBoxLayout;
    auto* icon = new QLabel(frame);
    icon->setPixmap(m_editIcon);
    iconRow->addWidget(icon);
    iconRow->addWidget(new QLabel(QStringLiteral("→　編集可能な固定キーです。"), frame), 1);
    fv->addLayout(iconRow);
    fv->addWidget(new QLabel(QStringLiteral("使用する固定キーをダブルクリックすると選択できます。"), frame));
    v->addWidget(frame);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    auto* close = new QPushButton(QStringLiteral(" 閉じる"), page);
    close->setObjectName(QStringLiteral("pbClose"));
    reg(close);
    closeRow->addWidget(close);
    v->addLayout(closeRow);
    return page;
}

QWidget* fFixedKeyMast::createStep1Page() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Step1"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("【 手順1 】　生成する固定キーの名称を入力して下さい。"), page));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("固定キー名称"), page));
    m_keyName = reg(new VbTextBox(QStringLiteral("txtKeyName"), page));
    nameRow->addWidget(m_keyName, 1);
    v->addLayout(nameRow);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(QStringLiteral("固定キー"), page));
    keyRow->addWidget(new QLabel(QStringLiteral("[[ %"), page));
    // Takes just the name; the "[[ %" and "% ]]" around it are labels. The handlers in
    // connectHandlers() keep out what StripKeyName() removes.
    m_fixedKeyBox = reg(new VbTextBox(QStringLiteral("txtFixedKey"), page));
    keyRow->addWidget(m_fixedKeyBox, 1);
    keyRow->addWidget(new QLabel(QStringLiteral("% ]]"), page));
    v->addLayout(keyRow);
    v->addWidget(new QLabel(QStringLiteral("【 手順2 】　固定キーの生成方法を選択して下さい。"), page));
    auto* frame = new QGroupBox(QStringLiteral("作成方法"), page);
    frame->setObjectName(QStringLiteral("frmPattern"));
    auto* fv = new QVBoxLayout(frame);
    const QString captions[] = {QStringLiteral("物件検索から固定キーを生成"),
                                QStringLiteral("生成した固定キーを使って、新たな固定キー生成"),
                                QStringLiteral("自由に固定キーを生成")};
    // The index is what chosenPattern() returns and opPattern_Click() receives. The order of the
    // captions agrees with the modes in cFixedKey::GetUserKeyValue: 0 a search count, 1 an
    // expression, 2 a free text. Sharing one parent frame makes the three options exclude each
    // other.
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], frame);
        option->setObjectName(arrayName(QStringLiteral("opPattern"), i));
        reg(option);
        fv->addWidget(option);
        // The property kind concerns the search method alone, so its combo box sits indented
        // directly under the first option.
        if (i == 0) {
            auto* kindRow = new QHBoxLayout;
            kindRow->addSpacing(20);
            kindRow->addWidget(new QLabel(QStringLiteral("種別"), frame));
            m_kind = reg(new VbComboBox(QStringLiteral("cmbSyubetu"), frame));
            kindRow->addWidget(m_kind);
            kindRow->addStretch(1);
            fv->addLayout(kindRow);
        }
    }
    v->addWidget(frame);
    m_autoNo = reg(new VbTextBox(QStringLiteral("txtAutoNo"), page));
    // Hidden explicitly, so it stays out of sight when the page around it is shown; it can hold a
    // value for the code without the user seeing or changing it.
    m_autoNo->setVisible(false);
    v->addWidget(m_autoNo);
    v->addStretch(1);
    return page;
}

QWidget* fFixedKeyMast::createStep2Page() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Step2"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("【 手順3 】　固定キーを選択し、計算演算子を追加して下さい。"), page));
    // A second stack inside the page: the user picks a key on one side and an operator on the
    // other, and setMakePage() switches between them. Its pages are children of this stack, so
    // setPage(), which looks at direct children of the outer one, does not find them.
    m_make = new QStackedWidget(page);
    m_make->setObjectName(QStringLiteral("ssMake"));
    reg(m_make);
    auto* keyPage = new QWidget;
    keyPage->setObjectName(QStringLiteral("ConstKey"));
    auto* kv = new QVBoxLayout(keyPage);
    kv->addWidget(new QLabel(QStringLiteral("固定キーを選択して下さい。"), keyPage));
    m_constKey = reg(new VbComboBox(QStringLiteral("cmbConstKey"), keyPage));
    kv->addWidget(m_constKey);
    m_make->addWidget(keyPage);
    auto* opPage = new QWidget;
    opPage->setObjectName(QStringLiteral("Operation"));
    auto* ov = new QVBoxLayout(opPage);
    ov->addWidget(new QLabel(QStringLiteral("演算子を選択して下さい。"), opPage));
    m_operation = reg(new VbComboBox(QStringLiteral("cmbOperation"), opPage));
    // The full-width signs are exactly those EvaluateKeyExpression compares with. With tokens "5",
    // "＋", "3" it gives 8; with a half-width "+" in the middle the token would be passed over and
    // the result would stay 5.
    m_operation->addItem(QStringLiteral("＋"));
    m_operation->addItem(QStringLiteral("－"));
    ov->addWidget(m_operation);
    m_make->addWidget(opPage);
    v->addWidget(m_make);
    auto* buttons = new QHBoxLayout;
    auto* set = new QPushButton(QStringLiteral(" セット"), page);
    set->setObjectName(QStringLiteral("pbSet"));
    reg(set);
    auto* clear = new QPushButton(QStringLiteral(" クリア"), page);
    clear->setObjectName(QStringLiteral("pbClear"));
    reg(clear);
    buttons->addStretch(1);
    buttons->addWidget(set);
    buttons->addWidget(clear);
    v->addLayout(buttons);
    v->addWidget(new QLabel(QStringLiteral("設定した計算式"), page));
    m_descript = new QLabel(QStringLiteral("計算式の表示"), page);
    m_descript->setObjectName(QStringLiteral("pnlDescript"));
    m_descript->setFrameShape(QFrame::Panel);
    m_descript->setWordWrap(true);
    reg(m_descript);
    m_result = new QLabel(QStringLiteral("計算式の表示"), page);
    m_result->setObjectName(QStringLiteral("pnlResult"));
    m_result->setFrameShape(QFrame::Panel);
    m_result->setWordWrap(true);
    reg(m_result);
    v->addWidget(m_descript);
    v->addWidget(m_result);
    auto* done = new QLabel(QStringLiteral("条件で良ければ「完了」ボタンをクリックして固定キーの生成を完了して下さい。"), page);
    done->setWordWrap(true);
    v->addWidget(done);
    v->addStretch(1);
    return page;
}

QWidget* fFixedKeyMast::createFreePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Free"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("【 手順3 】　自由にテキストを入力して下さい。"), page));
    m_rtbKey = new QTextEdit(page);
    m_rtbKey->setObjectName(QStringLiteral("rtbKey"));
    // Pasted text loses its formatting here. A free text is kept as plain text: GetUserKeyValue
    // fills it in plain mode and escapes it once afterwards.
    m_rtbKey->setAcceptRichText(false);
    reg(m_rtbKey);
    v->addWidget(m_rtbKey, 1);
    auto* done = new QLabel(QStringLiteral("条件で良ければ「完了」ボタンをクリックして固定キーの生成を完了して下さい。"), page);
    done->setWordWrap(true);
    v->addWidget(done);
    return page;
}

QWidget* fFixedKeyMast::createSearchPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("BukkenSearch"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("【 手順3 】　検索した条件の固定キーを生成します。"), page));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("検索件数"), page));
    m_searchCountBox = reg(new VbTextBox(QStringLiteral("txtSearchCount"), page));
    // Shows the count of the search; the box is locked so that the number cannot be typed over.
    m_searchCountBox->setLocked(true);
    row->addWidget(m_searchCountBox, 1);
    v->addLayout(row);
    auto* done = new QLabel(QStringLiteral("条件で良ければ「完了」ボタンをクリックして固定キーの生成を完了して下さい。"), page);
    done->setWordWrap(true);
    v->addWidget(done);
    v->addStretch(1);
    return page;
}

QWidget* fFixedKeyMast::createDatePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Date"));
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("日付の表示形式を選択して下さい。"), page));
    auto* frame = new QGroupBox(QStringLiteral("日付形式"), page);
    frame->setObjectName(QStringLiteral("frmDate"));
    auto* fv = new QVBoxLayout(frame);
    // The seven options get no caption here. Their names begin with "optPattern", one letter away
    // from the "opPattern" of the first wizard step; mixing the two up would reach the wrong
    // group.
    for (int i = 0; i < 7; ++i) {
        auto* option = new QRadioButton(frame);
        option->setObjectName(arrayName(QStringLiteral("optPattern"), i));
        reg(option);
        fv->addWidget(option);
    }
    v->addWidget(frame);
    auto* done = new QLabel(QStringLiteral("選択形式良ければ「完了」ボタンをクリックして日付形式の保存を完了して下さい。"), page);
    done->setWordWrap(true);
    v->addWidget(done);
    v->addStretch(1);
    return page;
}

QWidget* fFixedKeyMast::createCommandStrip() {
    m_command = new QStackedWidget(this);
    m_command->setObjectName(QStringLiteral("atbCommand"));
    reg(m_command);
    auto* commands = new QWidget;
    commands->setObjectName(QStringLiteral("Command"));
    auto* ch = new QHBoxLayout(commands);
    ch->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char16_t*, const char16_t*> buttons[] = {{u"pbMakeConstKey", u" 固定キー作成"},
                                                                   {u"pbFixedKeyEdit", u" 固定キー編集"},
                                                                   {u"pbFixedKeyDelete", u" 固定キー削除"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(QString::fromUtf16(caption), commands);
        b->setObjectName(QString::fromUtf16(name));
        reg(b);
        ch->addWidget(b);
    }
    m_command->addWidget(commands);
    auto* steps = new QWidget;
    steps->setObjectName(QStringLiteral("Step"));
    auto* sh = new QHBoxLayout(steps);
    sh->setContentsMargins(0, 0, 0, 0);
    const QString captions[] = {QStringLiteral("　戻る"), QStringLiteral("　次へ"), QStringLiteral("　完了"),
                                QStringLiteral("キャンセル")};
    // The index goes to ssStep_Click() and is the meaning of the button: 0 back, 1 next, 2 finish,
    // 3 cancel. Reordering the captions without the handler would swap the actions.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(captions[i], steps);
        b->setObjectName(arrayName(QStringLiteral("ssStep"), i));
        reg(b);
        sh->addWidget(b);
    }
    m_command->addWidget(steps);
    // A stack's size hint covers its largest page, so this must come after both pages were added.
    // The fixed height keeps the strip from taking spare room from the pages above and from
    // jumping when it switches.
    m_command->setFixedHeight(m_command->sizeHint().height());
    return m_command;
}

void fFixedKeyMast::connectHandlers() {
    connect(m_zorder, &VbCheckBox::Click, this, &fFixedKeyMast::chkAlwayZorder0_Click);
    connect(qobject_cast<QAbstractButton*>(control(QStringLiteral("pbFindText"))), &QAbstractButton::clicked, this,
            &fFixedKeyMast::pbFindText_Click);
    // Enter starts the search and the code is set to 0 as used. The same key press also arrives as
    // a character, which the KeyPress handler below drops.
    connect(m_find, &VbTextBox::KeyDown, this, [this](int& keyCode, int&) {
        if (keyCode == VbKeys::vbKeyReturn) {
            keyCode = 0;
            pbFindText_Click();
        }
    });
    connect(m_find, &VbTextBox::KeyPress, this, [](int& ascii) {
        if (ascii == VbKeys::AsciiReturn)
            ascii = 0;
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { VsKey_DblClick(); });
    connect(m_grid, &FlexGrid::RowChosen, this, [this] { VsKey_MouseDown(); });
    connect(qobject_cast<QAbstractButton*>(control(QStringLiteral("pbClose"))), &QAbstractButton::clicked, this,
            &fFixedKeyMast::Unload);
    connect(m_kind, &VbComboBox::Click, this, &fFixedKeyMast::cmbSyubetu_Click);

    // Goes through QAbstractButton, so push buttons and radio buttons can share it. The index in
    // the loops below is captured by value, since the handlers run long after the loop has ended.
    auto click = [this](const QString& name, auto handler) {
        connect(qobject_cast<QAbstractButton*>(control(name)), &QAbstractButton::clicked, this, handler);
    };
    click(QStringLiteral("pbMakeConstKey"), [this] { pbMakeConstKey_Click(); });
    click(QStringLiteral("pbFixedKeyEdit"), [this] { pbFixedKeyEdit_Click(); });
    click(QStringLiteral("pbFixedKeyDelete"), [this] { pbFixedKeyDelete_Click(); });
    click(QStringLiteral("pbSet"), [this] { pbSet_Click(); });
    click(QStringLiteral("pbClear"), [this] { pbClear_Click(); });
    for (int i = 0; i < 4; ++i)
        click(arrayName(QStringLiteral("ssStep"), i), [this, i] { ssStep_Click(i); });
    for (int i = 0; i < 3; ++i)
        click(arrayName(QStringLiteral("opPattern"), i), [this, i] { opPattern_Click(i); });

    // The key name box: Enter moves on; forbidden characters never enter the key box.
    for (VbTextBox* box : {m_keyName, m_fixedKeyBox}) {
        connect(box, &VbTextBox::KeyDown, this, [this, box](int& keyCode, int&) {
            if (keyCode == VbKeys::vbKeyReturn) {
                keyCode = 0;
                // Null before FormLoad() has created it and again after Unload(), while the boxes
                // can still send key events.
                if (m_tabOrder)
                    m_tabOrder->NextSetFocus(box);
            }
        });
        connect(box, &VbTextBox::KeyPress, this, [](int& ascii) {
            if (ascii == VbKeys::AsciiReturn)
                ascii = 0;
        });
    }
    connect(m_keyName, &VbTextBox::LostFocus, this, &fFixedKeyMast::txtKeyName_LostFocus);
    // Tests single characters with codes 1 to 127 as they are typed. Anything else, such as
    // Japanese input or pasted text, is cleaned by the Change handler below.
    connect(m_fixedKeyBox, &VbTextBox::KeyPress, this, [](int& ascii) {
        if (ascii > 0 && ascii < 128 && StripKeyName(QString(QChar(ascii))).isEmpty())
            ascii = 0;
    });
    connect(m_fixedKeyBox, &VbTextBox::Change, this, [this] {
        if (m_filtering)
            return;
        const QString text = m_fixedKeyBox->text();
        const QString clean = StripKeyName(text);
        if (clean == text)
            return;
        // setText() changes the box again and would re-enter this handler; the flag ends that
        // inner call at once.
        m_filtering = true;
        const int caret = m_fixedKeyBox->cursorPosition();
        // Counts what was removed to the left of the caret, so that it stays behind the same
        // character. With the caret at 4 and one forbidden character before it, the count is 1 and
        // the caret goes to 3; without this, the new text would move it to the end.
        const int removedBefore = int(text.left(caret).size() - StripKeyName(text.left(caret)).size());
        m_fixedKeyBox->setText(clean);
        m_fixedKeyBox->setCursorPosition(qMax(0, caret - removedBefore));
        m_filtering = false;
    });
}

// ---------------------------------------------------------------- pages

void fFixedKeyMast::setPage(const QString& key) {
    // The page's object name is its key, and an unknown name leaves the current page standing. The
    // search stops at direct children so that a control deeper inside a page cannot be taken for a
    // page.
    if (QWidget* page = m_sstab->findChild<QWidget*>(key, Qt::FindDirectChildrenOnly))
        m_sstab->setCurrentWidget(page);
}

void fFixedKeyMast::setCommandPage(const QString& key) {
    if (QWidget* page = m_command->findChild<QWidget*>(key, Qt::FindDirectChildrenOnly))
        m_command->setCurrentWidget(page);
}

void fFixedKeyMast::setMakePage(const QString& key) {
    if (QWidget* page = m_make->findChild<QWidget*>(key, Qt::FindDirectChildrenOnly))
        m_make->setCurrentWidget(page);
}

// The name returned can be given back to setPage() to return to the same page; the two functions
// below pair with setCommandPage() and setMakePage() in the same way.
QString fFixedKeyMast::CurrentPage() const { return m_sstab->currentWidget()->objectName(); }
QString fFixedKeyMast::CommandPage() const { return m_command->currentWidget()->objectName(); }
QString fFixedKeyMast::MakePage() const { return m_make->currentWidget()->objectName(); }

QAbstractButton* fFixedKeyMast::step(int index) const {
    return qobject_cast<QAbstractButton*>(control(arrayName(QStringLiteral("ssStep"), index)));
}

QRadioButton* fFixedKeyMast::pattern(int index) const {
    return qobject_cast<QRadioButton*>(control(arrayName(QStringLiteral("opPattern"), index)));
}

int fFixedKeyMast::chosenPattern() const {
    for (int i = 0; i < 3; ++i)
        if (pattern(i)->isChecked())
            return i;
    // No option is ticked when the page is built, so a caller has to reckon with -1.
    return -1;
}

void fFixedKeyMast::showListPage() {
    // The pages and the command strip are separate stacks and have to be switched together;
    // otherwise the list would stand above the wizard's back and next buttons.
    setPage(QStringLiteral("List"));
    setCommandPage(QStringLiteral("Command"));
    m_description->setVisible(true);
}

void fFixedKeyMast::restoreZOrderBox() {
    m_zorder->setVisible(true);
    // Applies the box to the window again without going through the click handler, so nothing is
    // written to the settings file.
    SetWindowZOrder(m_zorder->value());
}

// ---------------------------------------------------------------- life cycle

void fFixedKeyMast::SubLoad(QWidget* owner) {
    m_owner = owner;
    // Already open: only the owner changes and the window comes forward.
    if (!m_loaded)
        FormLoad();
    // Shown after loading, so the size, place and on-top flag are settled while the window is
    // still hidden.
    show();
    raise();
    activateWindow();
}

// Form_Load: the objects of the window, its place, the catalogue.
void fFixedKeyMast::FormLoad() {
    // Set before the rest, so that a SubLoad() arriving during the loading does not start it a
    // second time.
    m_loaded = true;
    m_tempSearchFile = IEstSrch::SearchItemsFileFor(this);

    m_builder = std::make_unique<cSQLEstBuilder>();
    m_builder->setClassPattern(0);
    m_gridManager = NewPropertyGridManager(m_systemFolder);

    m_tabOrder = std::make_unique<cTabOrder>();
    m_fixedKey = std::make_unique<cFixedKey>();
    // A child of the window and deleted with it, unlike the objects beside it that Unload()
    // releases. The search reads its text through this object when it exists.
    m_shadow = new cShadowTextBox(this);
    m_shadow->setSourceTextBox(m_find);
    m_shadow->setShadowText(QStringLiteral("固定キーを検索"));
    mFixedKey::SetFixedKeyValues(*m_fixedKey, true, true);

    // The last position; the designed size always, the frame included.
    SysLib::RestoreWindowPos(this, kWindowEntry, 460, 536);
    // The design size is given in twips, and the division is a whole-number one. At 15 twips a
    // pixel, 6915 by 8040 gives 461 by 536 pixels.
    WindowFrame::resizeOuter(this, 6915 / TwipsPerPixel, 8040 / TwipsPerPixel, [this] { SysLib::KeepOnScreen(this); });

    cRichTextSet().SetRichTextBox(m_rtbKey);
    SetWizardTabOrder();
    m_descript->clear();
    m_result->clear();

    m_kindIndex = QStringLiteral("0");
    m_kind->clear();
    for (const char16_t* item : {u"居住用", u"事業用", u"駐車場", u"全て"})
        m_kind->addItem(QString::fromUtf16(item));
    m_kind->setListIndex(0);
    // Called directly, so that the first kind is applied whether or not setting the index raised
    // Click.
    cmbSyubetu_Click();

    setPage(QStringLiteral("List"));
    setCommandPage(QStringLiteral("Command"));
    setupGridColumns();
    MakeFixedKeyList();

    // Creates missing parent folders too and does no harm when the folder exists. The files named
    // by ConditionsFile() lie here. The stored path uses backslashes, hence the conversion before
    // Qt gets it.
    QDir().mkpath(AppEnv::nativePath(m_systemFolder + QStringLiteral("fixedkey")));
    // Comes last because a stored 1 ticks the box, which runs chkAlwayZorder0_Click(): it changes
    // the window flag and writes the same value back.
    ReadWindowZOrder();
}

void fFixedKeyMast::Unload() {
    if (m_unloading)
        return;
    // Stays set until the object is deleted, so a second call does nothing and closeEvent()
    // accepts a close that arrives meanwhile.
    m_unloading = true;
    // only the search this window opened; another window's stays with it
    IEstSrch::unloadLoadedOwnedBy(this);
    // The window outlives these objects until the event loop deletes it. A handler that can still
    // run in that time must test the pointer, as the Enter handler does with m_tabOrder.
    m_builder.reset();
    m_gridManager.reset();
    m_tabOrder.reset();
    m_fixedKey.reset();
    m_owner = nullptr;
    // A window that was created but never loaded still has its default place; saving that would
    // overwrite the position the user left.
    if (m_loaded) {
        deleteTemporarySearchFile();
        SysLib::SaveWindowPos(this, kWindowEntry);
    }
    if (s_instance == this)
        s_instance = nullptr;
    hide();
    // Unload() can run inside the click signal of the window's own close button or inside
    // closeEvent(). Deleting at once would destroy objects whose functions are still on the call
    // stack.
    deleteLater();
}

void fFixedKeyMast::closeEvent(QCloseEvent* e) {
    if (m_unloading) {
        e->accept();
        return;
    }
    // The close is refused and Unload() hides the window instead, so the button, the title bar and
    // a close from code all take the same path.
    e->ignore();
    Unload();
}

// ---------------------------------------------------------------- always on top

void fFixedKeyMast::SetWindowZOrder(int value) {
    const bool onTop = value == 1;
    // Read first, because changing a window flag hides the window; without the show() at the end a
    // visible window would vanish. During loading it is still hidden and stays so.
    const bool wasVisible = isVisible();
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != onTop) {
        // Changing the flag re-creates the native window: keep where it was.
        const QRect frame = geometry();
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        // geometry() and setGeometry() both leave out the window frame, so the pair restores the
        // same spot. Combining one of them with frameGeometry() would shift the window at every
        // change.
        setGeometry(frame);
    }
    if (wasVisible)
        show();
}

void fFixedKeyMast::ReadWindowZOrder() {
    int value = 0;
    try {
        const SettingsReader dat(SettingsPaths::sysDatFile());
        // A missing entry gives the default 0. A stored 1 ticks the box, while 2 or -1 leaves it
        // clear.
        value = int(dat.readLong(QString::fromUtf16(kSection), QStringLiteral("WindowPosZOrder"), 0));
    } catch (const std::exception&) {
        value = 0;  // a value that is no number counts as not on top
    }
    // The box takes 1 ticked and anything else clear; a change runs its click step.
    const int box = value == 1 ? 1 : 0;
    // An equal value is skipped; a new window has neither the tick nor the flag, so the two
    // already agree.
    if (m_zorder->value() != box)
        m_zorder->setValue(box);
}

void fFixedKeyMast::SaveWindowZOrder(const QString& value) {
    // The box set to what the file holds (as the opening sets it) writes nothing; a
    // pick the file refuses is told (error 75).
    IniFile::requireWritten(IniFile::writeKeys(AppEnv::nativePath(SettingsPaths::sysDatFile()),
                                               QString::fromUtf16(kSection), {{QStringLiteral("WindowPosZOrder"), value}}),
                            QStringLiteral("fFixedKeyMast.SaveWindowZOrder"));
}

void fFixedKeyMast::chkAlwayZorder0_Click() {
    const int value = m_zorder->value() == 1 ? 1 : 0;
    // Applied before saving, so the choice holds for the open window even when the file cannot be
    // written and the message below appears.
    SetWindowZOrder(value);
    try {
        SaveWindowZOrder(QString::number(value));
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("固定キーマスタ"), .procedure = QStringLiteral("fFixedKeyMast.chkAlwayZorder0_Click"),
                      .parent = this});
    }
}

std::int16_t fFixedKeyMast::ReadSearchClass(const QString& path) {
    try {
        const SettingsReader items(path);
        return items.readInteger(QStringLiteral("Items"), QStringLiteral("cobClass"), 0);
    } catch (const std::exception&) {
        // A failed read looks the same as a stored class 0; the caller cannot tell them apart.
        return 0;
    }
}

QString fFixedKeyMast::ConditionsFile(const QString& autoNo) {
    // The number is normalised on the way: "0012" leads to 12.ini. Empty or non-numeric text
    // converts to 0 and would give 0.ini for every such caller, so pass the number of a stored
    // key.
    return AppFolder() + QStringLiteral("system\\fixedkey\\") + QString::number(autoNo.toLongLong())
           + QStringLiteral(".ini");
}

// ---------------------------------------------------------------- find and hand-over

void fFixedKeyMast::pbFindText_Click() {
    // Blanks alone start no search, but the text is then used untrimmed and with letter case
    // respected, so a leading blank has to match as well.
    const QString text = m_shadow ? m_shadow->Text() : m_find->text();
    if (text.trimmed().isEmpty())
        return;
    const int rows = m_grid->Rows();
    if (rows <= 1)
        return;
    const int nameCol = col(QStringLiteral("固定キー名称"));
    const int keyCol = col(QStringLiteral("固定キー"));
    // At the second character or later, as the keys all begin with "[[ %".
    auto matches = [&](int r) {
        // Starting at index 1 counts for the names too: "本" is not found in the name "本日", yet it
        // is found in a key such as "[[ %本日% ]]", at index 4.
        return m_grid->TextMatrix(r, keyCol).indexOf(text, 1) >= 0 || m_grid->TextMatrix(r, nameCol).indexOf(text, 1) >= 0;
    };
    // Below the current row to the last, then from row 1 up to the current row itself.
    const int current = qBound(0, m_grid->Row(), rows - 1);
    // Row 0 is the heading and is left out. With 6 rows and row 3 current the order is 4, 5, 1, 2,
    // 3, so repeated clicks walk through all hits and a single hit is found again. Without a hit
    // the selection stays as it is.
    QList<int> order;
    for (int r = current + 1; r < rows; ++r)
        order << r;
    for (int r = 1; r <= current; ++r)
        order << r;
    for (int r : std::as_const(order))
        if (matches(r)) {
            m_grid->setRow(r);
            m_grid->setTopRow(r);
            return;
        }
}

void fFixedKeyMast::VsKey_DblClick() {
    if (m_grid->Rows() <= 1)
        return;
    // Row() still names the selected row when the heading is double-clicked, so the place of the
    // mouse is checked as well. Columns up to and including 画像 do not choose a key.
    if (m_grid->MouseRow() <= 0 || m_grid->MouseCol() <= col(QStringLiteral("画像")))
        return;
    const int row = m_grid->Row();
    if (row <= 0 || IsGroupRow(row))
        return;
    // The cast gives null when the owner is gone or does not take keys, and the double-click then
    // has no effect. Otherwise the owner receives the key as the grid shows it, and this window
    // stays open for further picks.
    auto* owner = dynamic_cast<IFixedKeyOwner*>(m_owner.data());
    if (owner == nullptr)
        return;
    owner->FixedKeySelect(m_grid->TextMatrix(row, col(QStringLiteral("固定キー"))));
}

void fFixedKeyMast::VsKey_MouseDown() {
    QWidget* edit = control(QStringLiteral("pbFixedKeyEdit"));
    QWidget* del = control(QStringLiteral("pbFixedKeyDelete"));
    const int row = m_grid->Row();
    // Headings and group rows are no keys, so both buttons go off.
    if (row <= 0 || IsGroupRow(row)) {
        edit->setEnabled(false);
        del->setEnabled(false);
        return;
    }
    const QString name = m_grid->TextMatrix(row, col(QStringLiteral("固定キー名称")));
    const bool today = name == QStringLiteral("本日");
    const bool userKey = !m_grid->TextMatrix(row, col(QStringLiteral("オートNo"))).isEmpty();
    // 本日 can be edited though not deleted, whether or not it has a number. Another key needs an
    // オートNo for either: with "12" both buttons are on, with an empty cell both are off.
    edit->setEnabled(today || userKey);
    del->setEnabled(userKey && !today);
}
