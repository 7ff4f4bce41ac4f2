/*
 * Drives find and replace in an attached QTextEdit from one shared dialog, whose fields load()
 * resets and whose place unload() stores. The button handlers read the fields, refuse an empty
 * search text and hand over to findStep(), which keeps the state of the round in m_firstMatch,
 * m_start and m_wrapped. A step in replace mode first replaces the match selected by an earlier
 * step, then looks for the next one. setSourceRichTextBox(), ChangeFindMode() and showModeless()
 * each call load(), which does nothing while the dialog is loaded. The box must be attached before
 * ChangeFindMode() for its selection to be taken over.
 */
#include "core/dialogs/dTextFind2.h"
#include "ui/WindowFrame.h"

#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("テキスト検索");

// Where the window stood when it last closed; kept while the program runs.
struct Placement {
    int left = 0;
    int top = 0;
    Qt::WindowStates state = Qt::WindowNoState;
};

Placement& placement() {
    static Placement p;
    return p;
}

} // namespace

namespace {
// The QPointer turns null when the dialog is destroyed together with an owner, so instance() then
// builds a new one instead of returning a dangling reference.
QPointer<dTextFind2>& sharedInstance() {
    static QPointer<dTextFind2> s_instance;
    return s_instance;
}
} // namespace

dTextFind2& dTextFind2::instance() {
    QPointer<dTextFind2>& s_instance = sharedInstance();
    if (!s_instance)
        s_instance = new dTextFind2();
    return *s_instance;
}

dTextFind2* dTextFind2::existing() { return sharedInstance().data(); }

dTextFind2::dTextFind2()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
    setObjectName(QStringLiteral("dTextFind2"));
    setWindowTitle(kTitle);
    setModal(false);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("SSActiveTabs1"));
    m_tabs->addTab(QStringLiteral("検索"));
    m_tabs->addTab(QStringLiteral("置換"));

    auto* label1 = new QLabel(QStringLiteral("検索する文字列"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_search = new VbComboBox(QStringLiteral("cobSearch"), this, true);
    // Enter must not add entries by itself; updateHistory() alone fills the list.
    m_search->setInsertPolicy(QComboBox::NoInsert);
    m_wholeWord = new VbCheckBox(QStringLiteral("chkFind(0)"), QStringLiteral("完全に一致する単語だけを検索する"), this);
    m_matchCase = new VbCheckBox(QStringLiteral("chkFind(1)"), QStringLiteral("大文字と小文字を区別する"), this);
    m_searchButton = new QPushButton(QStringLiteral("次を検索"), this);
    m_searchButton->setObjectName(QStringLiteral("pbSearch"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));

    m_replacePanel = new QWidget(this);
    m_replacePanel->setObjectName(QStringLiteral("pnlReplace"));
    auto* label2 = new QLabel(QStringLiteral("置換後の文字列"), m_replacePanel);
    label2->setObjectName(QStringLiteral("Label2"));
    m_replaceText = new VbTextBox(QStringLiteral("txtReplace"), m_replacePanel);
    m_replaceButton = new QPushButton(QStringLiteral("置換"), m_replacePanel);
    m_replaceButton->setObjectName(QStringLiteral("pbReplace"));
    m_replaceAllButton = new QPushButton(QStringLiteral("全てを置換"), m_replacePanel);
    m_replaceAllButton->setObjectName(QStringLiteral("pbReplaceAll"));
    // Inside a QDialog push buttons are auto-default, so Enter in a field would otherwise click
    // one of them.
    for (QPushButton* b : {m_searchButton, m_cancel, m_replaceButton, m_replaceAllButton})
        b->setAutoDefault(false);

    auto* panelLayout = new QGridLayout(m_replacePanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(label2, 0, 0);
    panelLayout->addWidget(m_replaceText, 0, 1);
    panelLayout->addWidget(m_replaceButton, 0, 2);
    panelLayout->addWidget(m_replaceAllButton, 1, 2);
    panelLayout->setColumnStretch(1, 1);

    auto* fields = new QGridLayout;
    fields->addWidget(label1, 0, 0);
    fields->addWidget(m_search, 0, 1);
    fields->addWidget(m_searchButton, 0, 2);
    fields->addWidget(m_cancel, 1, 2);
    fields->addWidget(m_wholeWord, 1, 1);
    fields->addWidget(m_matchCase, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(fields);
    layout->addWidget(m_replacePanel);
    layout->addStretch();
    m_replacePanel->hide();
    resize(460, 200);

    // Connected after the tabs are added and the panel exists, because adding the first tab
    // already changes the current index.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { m_replacePanel->setVisible(index == 1); });
    connect(m_searchButton, &QPushButton::clicked, this, [this] { search(); });
    connect(m_replaceButton, &QPushButton::clicked, this, [this] { replace(); });
    connect(m_replaceAllButton, &QPushButton::clicked, this, [this] { replaceAll(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { unload(); });
}

void dTextFind2::load() {
    if (m_loaded)
        return;
    m_loaded = true;
    // Every control shows the same face; a missing face falls back quietly.
    setFont(QFont(QStringLiteral("メイリオ"), 9));
    // Drops the list entries too, so the search history lasts for one opening of the dialog.
    m_search->clear();
    m_search->setText(QString());
    m_wholeWord->setValue(0);
    m_matchCase->setValue(0);
    m_replaceText->clear();
    selectTab(0);
    // The first round after opening starts at the top of the text, not at the box's cursor; a
    // click in the box changes that through resetRound().
    m_firstMatch = -1;
    m_start = 0;
    m_wrapped = false;

    const Placement& p = placement();
    WindowFrame::moveOuter(this, {p.left > 0 ? p.left : 0, p.top > 0 ? p.top : 0});
    setWindowState(Qt::WindowNoState);
    // Only the maximised state comes back; a window closed while merely minimised opens at its
    // normal size.
    WindowFrame::setMaximised(this, p.state & Qt::WindowMaximized);
}

void dTextFind2::unload() {
    if (!m_loaded) {
        hide();
        return;
    }
    Placement& p = placement();
    const Qt::WindowStates state = windowState();
    // The corner is stored only for a normal window. A maximised or minimised one keeps the corner
    // stored earlier, while its state is stored below in every case.
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QPoint corner = WindowFrame::outerCorner(this);
        p.left = corner.x();
        p.top = corner.y();
    }
    p.state = state;
    hide();
    m_loaded = false;
    // Detached from the owner, the hidden dialog is not destroyed with it and can be shown for
    // another owner. The flags are passed along because setParent() without them would turn the
    // dialog into a plain child widget.
    if (parentWidget())
        setParent(nullptr, windowFlags());
}

void dTextFind2::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

// Escape reaches a QDialog here, so it stores the place and detaches the owner just as the close
// box does.
void dTextFind2::reject() { unload(); }

void dTextFind2::setSourceRichTextBox(QTextEdit* box) {
    load();
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_box = box;
    m_viewport = box ? box->viewport() : nullptr;
    // Mouse events of a scroll area arrive at its viewport, so the filter sits there and not on
    // the box itself.
    if (m_viewport)
        m_viewport->installEventFilter(this);
}

bool dTextFind2::eventFilter(QObject* watched, QEvent* event) {
    // The viewport is compared by its own pointer: while the text box is being
    // destroyed its viewport still sends events, and the box may no longer be asked.
    // A Click into the box (a left press and release in it) starts a new round; a right
    // click for the box's menu or a press released elsewhere does not.
    if (m_viewport && watched == m_viewport && m_boxClicks.isClick(watched, event))
        resetRound();
    return QDialog::eventFilter(watched, event);
}

void dTextFind2::selectTab(int index) {
    m_tabs->setCurrentIndex(index);
    // Set directly as well, since currentChanged is not emitted when the index stays the same.
    m_replacePanel->setVisible(index == 1);
}

void dTextFind2::ChangeFindMode(bool replaceMode) {
    load();
    if (m_box) {
        // A selection over several paragraphs carries U+2029 between them.
        const QString selected = m_box->textCursor().selectedText();
        if (!selected.isEmpty())
            m_search->setText(selected);
    }
    selectTab(replaceMode ? 1 : 0);
}

void dTextFind2::showModeless(QWidget* owner) {
    load();
    // Must come before show(): setParent() hides the window and resets its native frame.
    if (owner != parentWidget())
        setParent(owner, windowFlags());
    show();  // maximised as loaded
    raise();
    activateWindow();
}

// Forgets the first match and puts the start behind the box's selection, so a match still selected
// is not found again at once.
void dTextFind2::resetRound() {
    m_firstMatch = -1;
    m_wrapped = false;
    m_start = m_box ? m_box->textCursor().selectionEnd() : 0;
}

// Reports the end of the round and prepares the next. Returns -1 so that findStep() can pass it
// straight on.
int dTextFind2::finishRound() {
    MsgBox::show(QStringLiteral("検索が終了しました"), MsgBox::vbInformation, QApplication::applicationDisplayName(),
                 this);
    if (m_box)
        m_box->setFocus();
    resetRound();
    return -1;
}

int dTextFind2::findStep(const QString& searchText, bool replaceFlag, const QString& replacement) {
    if (!m_box || searchText.isEmpty())
        return -1;
    QTextDocument::FindFlags flags;
    if (m_wholeWord->value() == 1)
        flags |= QTextDocument::FindWholeWords;
    if (m_matchCase->value() == 1)
        flags |= QTextDocument::FindCaseSensitively;

    // Without a first match nothing has been found in this round, so the first step in replace
    // mode only finds. Afterwards the box's current selection is what gets replaced.
    if (replaceFlag && m_firstMatch != -1) {
        QTextCursor c = m_box->textCursor();
        const int at = c.selectionStart();
        const int oldLength = c.selectionEnd() - at;
        c.insertText(replacement);
        m_box->setTextCursor(c);
        m_box->setFocus();
        const int newLength = int(replacement.size());
        // With the first match at 10, replacing 3 characters at 2 by 5 moves it to 10 + 5 - 3 =
        // 12. If the replaced text reaches into the first match, the mark goes to the end of the
        // inserted text. A mark left in place would end the round too early or let inserted text
        // be searched again.
        if (at < m_firstMatch) // after the wrap: the first match moves with the text before it
            m_firstMatch = at + oldLength <= m_firstMatch ? m_firstMatch + newLength - oldLength : at + newLength;
        // Continuing behind the inserted text keeps replacing "a" by "aa" from running forever.
        m_start = at + newLength;
    }

    // Makes at most two passes: a miss first moves the start to the top, and a miss after that
    // ends the round.
    for (;;) {
        const QTextCursor found = m_box->document()->find(searchText, m_start, flags);
        if (!found.isNull()) {
            m_box->setFocus();
            m_box->setTextCursor(found);
            const int at = found.selectionStart();
            // Compared with >= because the first match may have been replaced by text that no
            // longer matches; the next match behind it must end the round as well. The match is
            // already selected here, so the next round starts after it.
            if (m_wrapped && m_firstMatch != -1 && at >= m_firstMatch)
                return finishRound();
            if (m_firstMatch == -1)
                m_firstMatch = at;
            m_start = found.selectionEnd();
            return 0;
        }
        if (m_wrapped)
            return finishRound();
        m_wrapped = true;
        m_start = 0;
    }
}

// Returns true when the text was empty and the user has been told; the caller then stops.
bool dTextFind2::refuseEmpty(const QString& text) {
    if (!text.isEmpty())
        return false;
    MsgBox::show(QStringLiteral("検索する文字列を指定してください"), MsgBox::vbExclamation, kTitle, this);
    return true;
}

// Puts a new text at the top of the list. The comparison is exact, so "ab" and "AB" are two
// entries, and a text already listed keeps its position.
void dTextFind2::updateHistory(const QString& text) {
    if (m_search->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    // Inserting an item can change the edit text, above all in an empty list, so the text is put
    // back afterwards.
    const QString shown = m_search->text();
    m_search->insertItem(0, text);
    m_search->setText(shown);
}

void dTextFind2::search() {
    const QString text = m_search->text();
    if (refuseEmpty(text))
        return;
    findStep(text, false, QString());
    updateHistory(text);
}

void dTextFind2::replace() {
    const QString text = m_search->text();
    if (refuseEmpty(text))
        return;
    findStep(text, true, m_replaceText->text());
    updateHistory(text);
}

// Repeats the replacing step until the round ends. In a fresh round the first step selects a
// match, and each later step replaces it and selects the next; a match already selected by a
// search is replaced by the first step.
void dTextFind2::replaceAll() {
    const QString text = m_search->text();
    if (refuseEmpty(text))
        return;
    // The second button, Cancel, is the default, so a hasty Enter changes nothing.
    const int answer = MsgBox::show(QStringLiteral("一致する文字を全て置換します。よろしいですか？"),
                                    MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this);
    if (answer == MsgBox::vbCancel)
        return;
    const QString replacement = m_replaceText->text();
    int step = 0;
    while (step != -1) {
        step = findStep(text, true, replacement);
        updateHistory(text);
        if (!m_box)
            break;
    }
}
