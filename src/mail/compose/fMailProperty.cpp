/*
 * Fills and runs the mail properties dialog. The registered factory copies the request's texts
 * into a dialog and calls ShowProperty, which writes them into controls the constructor has
 * already made and then runs the dialog or hands it to the hook. The two label arrays tie the
 * constructor and ShowProperty together: their index is the row's order on the first page. The
 * remaining controls are found again by object name, so a name changed in the constructor must
 * change in ShowProperty too. The public texts are read when ShowProperty runs and must be set
 * before it.
 */
#include "mail/compose/fMailProperty.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mail/compose/fMailPropertyRequest.h"
#include "ui/WindowRegistry.h"

namespace {
// A static inside the function is built at its first use, so a hook can be set at any time without
// depending on the start order of other globals.
fMailProperty::ShowHook& showHook() {
    static fMailProperty::ShowHook hook;
    return hook;
}

// A line of exactly 100 characters already counts as too long, since the test for leaving it alone
// is "less than".
constexpr int kLineLimit = 100;
// Ten blanks plus 90 characters make a continuation row as wide as the first row of 100.
constexpr int kPieceLength = 90;
} // namespace

void fMailProperty::setShowHook(ShowHook hook) { showHook() = std::move(hook); }

void fMailProperty::registerWindow() {
    WindowRegistry::registerFactory<fMailPropertyRequest>(
        [](const FeatureRequest& from, const fMailPropertyRequest& r) -> QWidget* {
            // The dialog lives on the stack for the length of its modal run; nullptr tells the
            // registry that no window is left over.
            fMailProperty dialog(from.menu);
            dialog.Subject = r.Subject;
            dialog.SendFrom = r.SendFrom;
            dialog.SaveFolder = r.SaveFolder;
            dialog.Size = r.Size;
            dialog.Attachments = r.Attachments;
            dialog.Property = r.Property;
            dialog.ReadMailTime = r.ReadMailTime;
            dialog.SendMailTime = r.SendMailTime;
            dialog.Header = r.Header;
            dialog.ShowProperty();
            return nullptr;
        });
}

QString fMailProperty::WrapHeaderLines(const QString& header) {
    const QString crlf = QStringLiteral("\r\n");
    const QString indent(10, QLatin1Char(' '));
    QString out;
    const auto add = [&](const QString& line) {
        // The break goes in front of a line and not behind it, so the result gets no extra break
        // at its end.
        if (!out.isEmpty())
            out += crlf;
        out += line;
    };
    for (const QString& line : header.split(crlf)) {
        if (line.size() < kLineLimit) {
            add(line);
            continue;
        }
        add(line.left(kLineLimit));
        qsizetype pos = kLineLimit;
        // A line of 250 characters gives rows of 100, 10 + 90 and 10 + 60. With 195 characters, 95
        // remain after the first cut, the loop is skipped and the last row is 105 wide.
        while (line.size() - pos >= kLineLimit) {
            add(indent + line.mid(pos, kPieceLength));
            pos += kPieceLength;
        }
        add(indent + line.mid(pos));
    }
    return out;
}

fMailProperty::fMailProperty(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fMailProperty"));
    resize(440, 480);
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SSActiveTabs1"));
    layout->addWidget(tabs);

    auto* general = new QWidget;
    auto* grid = new QGridLayout(general);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32));
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    const auto named = [](const char* name, const QString& text = QString()) {
        auto* l = new QLabel(text);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    grid->addWidget(named("lblSubject"), 0, 1);
    grid->addWidget(named("lblSendFrom"), 1, 1);
    static const char16_t* const titles[6] = {u"場所 ：", u"サイズ ：", u"添付ファイル ：",
                                              u"重要度 ：", u"受信時間 ：", u"送信時間 ："};
    static const char* const values[6] = {"lblSaveFolder", "lblSize", "lblAttachments",
                                          "lblProperty",   "lblRcvTime", "lblSndTime"};
    // Index i stands in grid row 2 + i, below the two rows the icon spans; index 4 is the received
    // time and index 5 the sent time.
    for (int i = 0; i < 6; ++i) {
        m_titles[i] = new QLabel(QString::fromUtf16(titles[i]));
        m_titles[i]->setObjectName(QStringLiteral("lblTitle(%1)").arg(i));
        m_values[i] = named(values[i]);
        m_values[i]->setWordWrap(true);
        grid->addWidget(m_titles[i], 2 + i, 0, Qt::AlignTop);
        grid->addWidget(m_values[i], 2 + i, 1, Qt::AlignTop);
    }
    // The folder text wraps, so its row keeps room for two lines from the start.
    m_values[0]->setMinimumHeight(2 * fontMetrics().height());
    m_values[4]->setText(QStringLiteral("受信時間"));
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(1, 1);
    tabs->addTab(general, QStringLiteral("　全般　"));

    auto* detail = new QWidget;
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->addWidget(new QLabel(QStringLiteral("インターネットヘッダ")));
    auto* header = new QPlainTextEdit;
    header->setObjectName(QStringLiteral("txtHeader"));
    header->setReadOnly(true);
    // Without wrapping by the box, the breaks made by WrapHeaderLines are the ones the user sees.
    header->setLineWrapMode(QPlainTextEdit::NoWrap);
    header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    detailLayout->addWidget(header, 1);
    tabs->addTab(detail, QStringLiteral("　詳細　"));
}

void fMailProperty::ShowProperty() {
    const QString subject = Subject.isEmpty() ? QStringLiteral("（件名なし）") : Subject;
    setWindowTitle(subject);
    findChild<QLabel*>(QStringLiteral("lblSubject"))->setText(subject);
    findChild<QLabel*>(QStringLiteral("lblSendFrom"))->setText(SendFrom);
    m_values[0]->setText(SaveFolder);
    m_values[1]->setText(Size);
    m_values[2]->setText(Attachments);
    m_values[3]->setText(Property);
    findChild<QPlainTextEdit*>(QStringLiteral("txtHeader"))->setPlainText(WrapHeaderLines(Header));
    if (!ReadMailTime.isEmpty())
        m_values[4]->setText(ReadMailTime);
    // The cast holds because the labels' parent is the first page, whose layout the constructor
    // made as a grid.
    auto* grid = static_cast<QGridLayout*>(m_values[0]->parentWidget()->layout());
    const auto hideRow = [this](int i) {
        m_titles[i]->hide();
        m_values[i]->hide();
    };
    if (!SendMailTime.isEmpty()) {
        m_values[5]->setText(SendMailTime);
        if (ReadMailTime.isEmpty()) {
            // The sent time takes the received time's place.
            hideRow(4);
            // Adding a widget that is already in the layout moves it, so index 5 leaves row 7 for
            // row 6, which hideRow(4) has just emptied.
            grid->addWidget(m_titles[5], 2 + 4, 0, Qt::AlignTop);
            grid->addWidget(m_values[5], 2 + 4, 1, Qt::AlignTop);
        }
    } else {
        hideRow(5);
    }
    if (showHook())
        showHook()(*this);
    else
        exec();
}
