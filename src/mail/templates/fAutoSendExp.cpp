#include "mail/templates/fAutoSendExp.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "mail/templates/CommentTexts.h"
#include "mail/templates/fAutoSendExpRequest.h"
#include "platform/controls/VbControl.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

std::function<void(fAutoSendExp&)>& showHook() {
    static std::function<void(fAutoSendExp&)> hook;
    return hook;
}

const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

int px(int twips) { return twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15); }

// Texts compare and are stored with CR LF line breaks, as the editor shows them.
QString crlf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void showFailure(const QString& text) { MsgBox::show(text, MsgBox::vbCritical, QStringLiteral("データ登録エラー")); }

void showError(const std::exception& e, const QString& title) {
    ::showError(e, {.title = title, .lineBreak = QStringLiteral("\r\n")});
}

} // namespace

void fAutoSendExp::setShowHook(std::function<void(fAutoSendExp&)> hook) { showHook() = std::move(hook); }

void fAutoSendExp::registerWindow() {
    WindowRegistry::registerFactory<fAutoSendExpRequest>([](const FeatureRequest& from, const fAutoSendExpRequest& r) -> QWidget* {
        fAutoSendExp w;
        w.Mobile = r.Mobile;
        w.SendMode = r.SendMode;
        w.showModal(from.menu);
        return nullptr;
    });
}

fAutoSendExp::fAutoSendExp() : QDialog(nullptr) {
    setObjectName(QStringLiteral("fAutoSendExp"));
    setWindowTitle(QStringLiteral("物件変更コメント編集"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* mode = new QGroupBox(QStringLiteral("メール送信方法"));
    auto* m = new QHBoxLayout(mode);
    for (int i = 0; i < 2; ++i) {
        m_ribbon[i] = new QPushButton(i == 0 ? QStringLiteral(" PC用") : QStringLiteral(" 携帯用"), mode);
        m_ribbon[i]->setObjectName(QStringLiteral("SSRMode(%1)").arg(i));
        m_ribbon[i]->setCheckable(true);
        m_ribbon[i]->setAutoDefault(false);
        m->addWidget(m_ribbon[i]);
        connect(m_ribbon[i], &QPushButton::clicked, this, [this, i] { ribbonClicked(i); });
    }
    top->addWidget(mode);
    top->addStretch();
    m_pbReturn = new QPushButton(QStringLiteral("閉じる"));
    m_pbReturn->setObjectName(QStringLiteral("pbReturn"));
    top->addWidget(m_pbReturn);
    layout->addLayout(top);

    auto* listRow = new QHBoxLayout;
    m_list = new FlexGrid(QStringLiteral("VsList"));
    m_list->setRows(1);
    m_list->setCols(6);
    m_list->setColHidden(0, true);
    const struct {
        const char16_t* key;
        const char16_t* head;
        int width;
        bool hidden;
    } columns[] = {{u"ID", u"", 500, false},
                   {u"表示順", u"順番", 600, true},
                   {u"情報", u"カテゴリ", 2200, false},
                   {u"説明", u"説明", 5200, false},
                   {u"表示", u"表示", 700, false}};
    for (int c = 1; c <= 5; ++c) {
        m_list->setColKey(c, QString::fromUtf16(columns[c - 1].key));
        m_list->setTextMatrix(0, c, QString::fromUtf16(columns[c - 1].head));
        m_list->setColWidth(c, columns[c - 1].width);
        m_list->setColHidden(c, columns[c - 1].hidden);
    }
    const int shown = m_list->ColIndex(QStringLiteral("表示"));
    m_list->setColDataType(shown, FlexGrid::DTBoolean);
    m_list->setColFormat(shown, QStringLiteral("■;□"));
    m_list->setColAlignment(shown, 4);
    m_list->setEditable(0);
    m_list->setSelectionMode(FlexGrid::SelByRow);
    listRow->addWidget(m_list, 1);
    auto* updown = new QVBoxLayout;
    m_pbUp = new QPushButton(QStringLiteral("▲"));
    m_pbUp->setObjectName(QStringLiteral("pbSignUp"));
    m_pbDown = new QPushButton(QStringLiteral("▼"));
    m_pbDown->setObjectName(QStringLiteral("pbSignDown"));
    updown->addStretch();
    updown->addWidget(m_pbUp);
    updown->addWidget(m_pbDown);
    updown->addStretch();
    listRow->addLayout(updown);
    layout->addLayout(listRow, 1);

    auto* editor = new QGroupBox(QStringLiteral("説明"));
    auto* e = new QVBoxLayout(editor);
    auto* labels = new QHBoxLayout;
    labels->addWidget(new QLabel(QStringLiteral("ID")));
    m_lblId = new QLabel;
    m_lblId->setObjectName(QStringLiteral("lblID"));
    m_lblId->setMinimumWidth(px(600));
    labels->addWidget(m_lblId);
    labels->addWidget(new QLabel(QStringLiteral("カテゴリ")));
    m_lblCategory = new QLabel;
    m_lblCategory->setObjectName(QStringLiteral("lblCategory"));
    labels->addWidget(m_lblCategory, 1);
    m_pbSave = new QPushButton(QStringLiteral("登録"));
    m_pbSave->setObjectName(QStringLiteral("pbSave"));
    labels->addWidget(m_pbSave);
    e->addLayout(labels);
    m_body = new QTextEdit;
    m_body->setObjectName(QStringLiteral("rtbBody"));
    m_body->setAcceptRichText(false);
    e->addWidget(m_body, 1);
    layout->addWidget(editor, 1);
    for (QPushButton* b : {m_pbSave, m_pbReturn, m_pbUp, m_pbDown})
        b->setAutoDefault(false);

    connect(m_pbSave, &QPushButton::clicked, this, &fAutoSendExp::pbSave_Click);
    connect(m_pbReturn, &QPushButton::clicked, this, &fAutoSendExp::pbReturn_Click);
    connect(m_pbUp, &QPushButton::clicked, this, [this] { moveRow(-1); });
    connect(m_pbDown, &QPushButton::clicked, this, [this] { moveRow(1); });
    // Every row the user makes current is loaded; a click on the loaded row's 表示 cell
    // only switches the flag.
    connect(m_list, &FlexGrid::RowChosen, this, [this](int row) {
        if (m_list->Col() != m_list->ColIndex(QStringLiteral("表示")) || m_lblId->text().isEmpty()
            || cell(row, QStringLiteral("ID")) != m_lblId->text())
            loadRow(row);
    });
    connect(m_list, &FlexGrid::Click, this, [this] {
        if (m_list->MouseCol() == m_list->ColIndex(QStringLiteral("表示")))
            listClicked(m_list->MouseRow(), m_list->MouseCol(), false);
    });
    // The middle button switches 表示 as the left one does (Click is the left button's).
    connect(m_list, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 4 && m_list->MouseCol() == m_list->ColIndex(QStringLiteral("表示")))
            listClicked(m_list->MouseRow(), m_list->MouseCol(), false);
    });
    resize(px(10500), px(8200));
}

void fAutoSendExp::showModal(QWidget* owner) {
    if (owner != nullptr)
        setParent(owner, windowFlags() | Qt::Dialog);
    setModal(true);
    Form_Load();
    if (showHook()) {
        showHook()(*this);
        return;
    }
    exec();
}

void fAutoSendExp::Form_Load() {
    m_lblId->clear();
    m_lblCategory->clear();
    if (Mobile != 1 && Mobile != 2)
        Mobile = 1;
    m_mobile = Mobile;
    m_sendMode = SendMode;
    pressRibbon(Mobile - 1);
    setWindowTitle(SendMode == 1 ? QStringLiteral("物件情報コメント編集") : QStringLiteral("物件変更コメント編集"));
    ReadList(m_mobile, SendMode);
}

void fAutoSendExp::pressRibbon(int index) {
    m_pressing = true;
    for (int i = 0; i < 2; ++i) {
        m_ribbon[i]->setChecked(i == index);
        VbControl::setBackColor(m_ribbon[i], i == index ? VbControl::bgr(0xFF, 0xE8, 0xE8) : VbControl::bgr(0xC0, 0xC0, 0xFF));
    }
    m_pressing = false;
}

QString fAutoSendExp::cell(int row, const QString& key) const { return m_list->TextMatrix(row, m_list->ColIndex(key)); }

void fAutoSendExp::ReadList(int mobile, int sendMode) {
    m_sendMode = sendMode;
    m_list->setRows(1);
    try {
        // Rows go in as they are read: an error keeps the rows added so far.
        CommentTexts::ForEach(sendMode, mobile, [this, sendMode](const CommentTexts::Row& r) {
            const int row = m_list->Rows();
            m_list->setRows(row + 1);
            m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("ID")), QString::number(r.id));
            m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("表示順")), QString::number(r.order));
            m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("情報")), CommentTexts::KindName(sendMode, r.kind));
            m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("説明")), r.text);
            m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("表示")), r.shown ? kTrue : kFalse);
        });
    } catch (const AppError& e) {
        showError(e, QStringLiteral("データ読込エラー"));
    }
}

void fAutoSendExp::loadRow(int row) {
    if (row < 1 || row >= m_list->Rows() || !CheckChanged())
        return;
    m_list->Select(row, 1, row, m_list->Cols() - 1);
    m_lblId->setText(cell(row, QStringLiteral("ID")));
    m_lblCategory->setText(cell(row, QStringLiteral("情報")));
    m_body->setPlainText(crlf(cell(row, QStringLiteral("説明"))).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

bool fAutoSendExp::CheckChanged() {
    const int remembered = m_list->Row();
    const QString id = m_lblId->text();
    for (int r = 1; !id.isEmpty() && r < m_list->Rows(); ++r) {
        if (cell(r, QStringLiteral("ID")) != id)
            continue;
        if (crlf(m_body->toPlainText()) == crlf(cell(r, QStringLiteral("説明"))))
            break;
        const int answer = MsgBox::show(QStringLiteral("内容が変更されています。\r\n保存しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion, QStringLiteral("変更チェック"), this);
        if (answer == MsgBox::vbCancel) {
            m_list->Select(r, 1, r, m_list->Cols() - 1);
            return false;
        }
        if (answer == MsgBox::vbYes && !SaveShownText()) {
            // refused (told): the row and its edit stay
            if (r < m_list->Rows())
                m_list->Select(r, 1, r, m_list->Cols() - 1);
            return false;
        }
        break;
    }
    if (remembered >= 1 && remembered < m_list->Rows())
        m_list->Select(remembered, 1, remembered, m_list->Cols() - 1);
    return true;
}

void fAutoSendExp::pbSave_Click() { SaveShownText(); }

bool fAutoSendExp::SaveShownText() {
    const QString id = m_lblId->text();
    if (id.isEmpty())
        return true;
    bool saved = false;
    try {
        saved = CommentTexts::SaveText(m_sendMode, id.toInt(), crlf(m_body->toPlainText()));
        if (!saved)
            showFailure(QStringLiteral("データの更新に失敗しました。"));
    } catch (const AppError& e) {
        showError(e, QStringLiteral("データ登録エラー"));
    }
    const int row = m_list->Row();
    ReadList(m_mobile, m_sendMode);
    if (row >= 1 && row < m_list->Rows())
        m_list->Select(row, 1, row, m_list->Cols() - 1);
    return saved;
}

// Each of the two rows moves by one: the current row and its neighbour get their shown
// order minus and plus one, in one write.
void fAutoSendExp::moveRow(int direction) {
    const int r = m_list->Row();
    const int last = m_list->Rows() - 1;
    if (direction < 0 ? r < 2 || r > last : r < 1 || r > last - 1)
        return;
    const int other = r + direction;
    const CommentTexts::OrderWrite current{cell(r, QStringLiteral("ID")).toInt(), cell(r, QStringLiteral("表示順")).toInt() + direction};
    const CommentTexts::OrderWrite neighbour{cell(other, QStringLiteral("ID")).toInt(),
                                             cell(other, QStringLiteral("表示順")).toInt() - direction};
    try {
        const CommentTexts::MoveResult moved = CommentTexts::WriteOrders(m_sendMode, current, neighbour);
        // One box for each record that is gone; the other one is written all the same.
        for (const bool found : {moved.firstFound, moved.secondFound})
            if (!found)
                showFailure(QStringLiteral("並べ替えに失敗しました。"));
    } catch (const AppError& e) {
        showError(e, QStringLiteral("データ登録エラー"));
    }
    ReadList(m_mobile, m_sendMode);
    const int target = std::clamp(other, 1, std::max(1, m_list->Rows() - 1));
    if (target < m_list->Rows())
        m_list->Select(target, 1, target, m_list->Cols() - 1);
}

void fAutoSendExp::listClicked(int row, int col, bool rightButton) {
    if (row < 1 || row >= m_list->Rows() || col < 1)
        return;
    const int shownCol = m_list->ColIndex(QStringLiteral("表示"));
    if (col != shownCol) {
        loadRow(row);
        return;
    }
    if (rightButton)
        return;
    m_list->Select(row, 1, row, m_list->Cols() - 1);
    try {
        const std::optional<bool> now =
            CommentTexts::ToggleShown(m_sendMode, cell(row, QStringLiteral("ID")).toInt(), cell(row, QStringLiteral("表示")) == kTrue);
        if (!now)
            showFailure(QStringLiteral("表示に失敗しました。"));
        else
            m_list->setTextMatrix(row, shownCol, *now ? kTrue : kFalse);
    } catch (const AppError& e) {
        showError(e, QStringLiteral("データ登録エラー"));
    }
}

void fAutoSendExp::ribbonClicked(int index) {
    if (m_pressing)
        return;
    if (index + 1 == m_mobile) {
        pressRibbon(m_mobile - 1);
        return;
    }
    if (!CheckChanged()) {
        pressRibbon(m_mobile - 1);
        return;
    }
    m_mobile = index + 1;
    pressRibbon(index);
    ReadList(m_mobile, m_sendMode);
    m_lblId->clear();
    m_lblCategory->clear();
    m_body->clear();
}

void fAutoSendExp::pbReturn_Click() {
    if (CheckChanged())
        close();
}
