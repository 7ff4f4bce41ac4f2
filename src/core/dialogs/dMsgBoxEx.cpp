/*
 * Shows a modal message box with chosen captions and passes the record picked in it on to the
 * import that asked. ShowBox turns the kind into captions and answers, then either takes a
 * scripted answer or fills the inherited dialog and runs it. While it runs, a record button calls
 * the comparison link and leaves the box open; the other buttons hand the chosen number over and
 * close it. The links and the mascot's frame counter are shared by the whole program, and CallMode
 * must be set before the ShowBox call it is meant for.
 */
#include "core/dialogs/dMsgBoxEx.h"

#include "platform/dialogs/MessageService.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

namespace {

dMsgBoxEx::Links& links() {
    static dMsgBoxEx::Links l;
    return l;
}

int& frameCounter() {
    static int counter = 0; // kept from box to box
    return counter;
}

// The two lists run in parallel: the button at index i shows captions[i] and returns answers[i].
struct KindButtons {
    QStringList captions;
    QList<int> answers;
};

KindButtons buttonsOfKind(int kind) {
    switch (kind) {
    case -1: return {{QStringLiteral("OK")}, {-1}};
    case -2: return {{QStringLiteral("OK"), QStringLiteral("Cancel")}, {-1, -2}};
    case -3: return {{QStringLiteral("中止"), QStringLiteral("再試行"), QStringLiteral("無視")}, {-3, -4, -5}};
    case -4: return {{QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("ｷｬﾝｾﾙ")}, {-6, -7, -2}};
    case -5: return {{QStringLiteral("はい"), QStringLiteral("いいえ")}, {-6, -7}};
    case -6: return {{QStringLiteral("再試行"), QStringLiteral("ｷｬﾝｾﾙ")}, {-4, -2}};
    default: break;
    }
    // Kinds -1 to -6 have returned above, so what passes this test is 0 or more. Kind 2, for
    // example, gets three buttons with blank captions and the answers 0, 1 and 2.
    if (kind < -6)
        throw std::invalid_argument("dMsgBoxEx: kind below -6");
    KindButtons b;
    for (int i = 0; i <= kind; ++i) {
        b.captions << QString();
        b.answers << i;
    }
    return b;
}

} // namespace

// The two mascot frames (64 x 51 and 64 x 48): a small figure that hops.
QPixmap dMsgBoxEx::mascotPicture(int index) {
    const int frame = (index < 1 || index > 2) ? 1 : index;
    QPixmap pm(64, frame == 1 ? 51 : 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 170, 60));
    p.setPen(Qt::NoPen);
    // In frame 2 the body starts at 8 - 3 / 2 = 7 and is 33 high, so it ends at 40 instead of 44,
    // while the eyes stay in place.
    const int lift = frame == 1 ? 0 : 3;
    p.drawEllipse(QRect(14, 8 - lift / 2, 36, 36 - lift));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(22, 18, 8, 8));
    p.drawEllipse(QRect(34, 18, 8, 8));
    return pm;
}

namespace {

// The whole trimmed text must be a number: " 12 " gives 12, while "12a", an empty text or a value
// too large for the type gives 0.
long long leadingNumber(const QString& text) {
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

QString firstOfList(const QString& list) {
    return list.section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace

// Replaces all four links at once, so a link set earlier through one of the single setters is lost
// unless l carries it too.
void dMsgBoxEx::setLinks(Links l) { links() = std::move(l); }
void dMsgBoxEx::setCompare(decltype(Links::compare) compare) { links().compare = std::move(compare); }
void dMsgBoxEx::setPlacementBukkenNo(std::function<void(long long)> f) { links().placementBukkenNo = std::move(f); }
void dMsgBoxEx::setCsvBukkenNo(std::function<void(long long)> f) { links().csvBukkenNo = std::move(f); }
void dMsgBoxEx::setReinsBukkenNo(std::function<void(long long)> f) { links().reinsBukkenNo = std::move(f); }

dMsgBoxEx& dMsgBoxEx::instance() {
    // Created on first use, reused by every box; it lives as long as the program.
    static QPointer<dMsgBoxEx> box;
    // The QPointer turns null if the box is ever deleted, and the next call then creates a new
    // one.
    if (!box)
        box = new dMsgBoxEx;
    return *box;
}

dMsgBoxEx::dMsgBoxEx(QWidget* parent) : MessageDialog(parent) {
    setObjectName(QStringLiteral("dMsgBoxEx"));
    m_mascot = new QLabel(this);
    m_mascot->setObjectName(QStringLiteral("imgPellorin"));
    m_mascot->hide();
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &dMsgBoxEx::nextMascotFrame);
}

bool dMsgBoxEx::isRecordCaption(const QString& caption) {
    return caption == u"物件情報表示" || caption == u"顧客情報表示" || caption == u"業者情報表示";
}

// Gives the counter, not the picture number: 1 after frame 1 was drawn, but 0 after frame 2,
// because nextMascotFrame has wrapped it by then.
int dMsgBoxEx::mascotFrame() { return frameCounter(); }

QLabel* dMsgBoxEx::pictureLabel() const {
    return m_mascotMode ? m_mascot : MessageDialog::pictureLabel();
}

int dMsgBoxEx::buttonColumn(int index) const {
    const QStringList& captions = content().captions;
    if (index < captions.size() && isRecordCaption(captions[index]))
        return captions.size() == 9 ? 2 : 1;
    return MessageDialog::buttonColumn(index);
}

int dMsgBoxEx::ShowBox(const QString& prompt, int kind, int icon, const QString& title, int defaultButton,
                       const QStringList& customCaptions, const QString& recordList, short recordKind, bool mascot) {
    KindButtons b = buttonsOfKind(kind);
    // An empty custom caption keeps the built-in one and surplus captions are ignored. Kind -2
    // with {"", "X"} shows OK and X, and the answers stay -1 and -2.
    for (int i = 0; i < customCaptions.size() && i < b.captions.size(); ++i)
        if (!customCaptions[i].isEmpty())
            b.captions[i] = customCaptions[i];
    if (defaultButton < 0 || defaultButton >= b.captions.size())
        throw std::invalid_argument("dMsgBoxEx: the default button names no button");

    // Reset for each box, so that a record chosen in the previous one is not handed over again.
    m_chosen = QStringLiteral("0");
    m_recordList = recordList;
    m_recordKind = recordKind;
    m_mascotMode = mascot;
    m_buttonCount = int(b.captions.size());

    MsgBox::Request request{prompt, MsgBox::vbOKOnly, title};
    request.captions = b.captions;
    request.answers = b.answers;
    request.icon = (icon < 1 || icon > 5) ? 1 : icon;
    request.defaultButton = defaultButton;

    int answer = 0;
    if (MsgBox::scripted(request, answer)) {
        // A scripted answer is mapped back to its button so that the hand-over happens as for a
        // real press. A record button hands nothing over, nor does an answer that no button has,
        // but the answer is returned either way.
        const int pressed = int(b.answers.indexOf(answer));
        if (pressed >= 0 && !isRecordCaption(b.captions[pressed]))
            handOver(pressed);
    } else {
        Content c;
        c.prompt = prompt;
        c.title = title;
        c.picture = mascot ? mascotPicture(icon) : MsgBox::iconPicture(request.icon);
        c.captions = b.captions;
        c.answers = b.answers;
        c.defaultButton = defaultButton;
        c.escapeIndex = b.captions.size() == 1 ? 0 : -1; // the title bar closes a one-button box
        c.escapeKey = false;                             // no button answers Esc
        c.marginBelowButtons = !mascot;
        // The base version is named explicitly: with m_mascotMode set, the override would return
        // m_mascot, and the ordinary picture would not be hidden.
        MessageDialog::pictureLabel()->setVisible(!mascot);
        m_mascot->setVisible(mascot);
        setContent(c);
        for (int i = 0; i < b.captions.size(); ++i)
            if (isRecordCaption(b.captions[i]))
                button(i)->setStyleSheet(QStringLiteral("background-color: rgb(145, 175, 247);"));
        if (mascot)
            m_timer->start();
        exec();
        answer = this->answer();
    }
    if (mascot)
        m_timer->stop();
    // Both modes hold for one box only, since the window is reused. m_chosen is left as it is, so
    // chosenRecord can still be read afterwards.
    m_mascotMode = false;
    m_callMode = 0;
    return answer;
}

void dMsgBoxEx::buttonPressed(int index) {
    if (isRecordCaption(content().captions.value(index))) {
        pressRecordButton(index);
        return;
    }
    // The number is handed over before the box closes, so the import already has it when ShowBox
    // returns.
    handOver(index);
    finish(index);
}

void dMsgBoxEx::pressRecordButton(int index) {
    const int count = m_buttonCount;
    // The call mode wins over the button count: a nine-button box gives 4 in call mode 1 and
    // otherwise 1; other counts give 0.
    const int mode = m_callMode == 1 ? 4 : count == 9 ? 1 : 0;
    if (links().compare)
        m_chosen = links().compare(mode, m_recordList, m_recordKind);
    // With eight or nine buttons the prompt then names the record. If compare returned "123" for
    // 顧客情報表示, it starts with 顧客番号（123）. Without a compare link the number shown is the one held
    // before, "0" at first.
    if (count == 8 || count == 9) {
        const QString caption = content().captions[index];
        const QString prefix = caption == u"顧客情報表示" ? QStringLiteral("顧客番号（")
                               : caption == u"業者情報表示" ? QStringLiteral("業者番号（")
                                                            : QStringLiteral("物件番号（");
        promptLabel()->setText(prefix + m_chosen + QStringLiteral("）との処理を選択してください。"));
    }
}

void dMsgBoxEx::handOver(int) {
    // The imports are told apart by the call mode and the number of buttons.
    const Links& l = links();
    const bool hasList = !firstOfList(m_recordList).isEmpty();
    if (m_callMode == 1 || m_buttonCount == 8) {
        // When no record was picked, the first of the list stands in: "12,15" hands over 12. The
        // nine-button branch below has no such fallback and passes 0.
        if (leadingNumber(m_chosen) == 0 && hasList)
            m_chosen = firstOfList(m_recordList);
        const auto& target = m_callMode == 1 ? l.placementBukkenNo : l.reinsBukkenNo;
        if (target)
            target(leadingNumber(m_chosen));
    } else if (m_buttonCount == 9) {
        if (l.csvBukkenNo)
            l.csvBukkenNo(leadingNumber(m_chosen));
    }
}

void dMsgBoxEx::nextMascotFrame() {
    int& counter = frameCounter();
    ++counter;
    m_mascot->setPixmap(mascotPicture(counter));
    m_mascot->move(12, 12);
    // Wrapping after the drawing makes the pictures alternate: 0 becomes 1 and shows frame 1, 1
    // becomes 2, shows frame 2 and returns to 0.
    if (counter >= 2)
        counter = 0;
}
