// fSignChoice: the entries, the two lists, the text builder and the window.

#include "mail/templates/fSignChoice.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/CurrentRecipient.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/templates/ITemplateKeys.h"
#include "mail/templates/SignRecords.h"
#include "platform/db/Database.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kSeparator = QStringLiteral("||||");
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
constexpr int kWindowEntry = 14;
constexpr int kMinWidth = 13965;
constexpr int kMinHeight = 8400;

int px(int twips) { return twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15); }

fSignChoice::Chooser& chooser() {
    static fSignChoice::Chooser c;
    return c;
}

std::function<void(QDialog&)>& showHook() {
    static std::function<void(QDialog&)> hook;
    return hook;
}

struct Column {
    const char16_t* key;
    int width;
    bool hidden;
};

FlexGrid* makeList(const QString& name, std::initializer_list<Column> columns) {
    auto* g = new FlexGrid(name);
    g->setRows(1);
    g->setCols(int(columns.size()) + 1);
    g->setColHidden(0, true);
    int c = 1;
    for (const Column& col : columns) {
        const QString key = QString::fromUtf16(col.key);
        g->setColKey(c, key);
        g->setTextMatrix(0, c, key);
        g->setColWidth(c, col.width);
        g->setColHidden(c, col.hidden);
        g->setColAlignment(c, 1);
        ++c;
    }
    const int use = g->ColIndex(QStringLiteral("使用"));
    g->setColDataType(use, FlexGrid::DTBoolean);
    g->setColFormat(use, QStringLiteral("■;□"));
    g->setColAlignment(use, 4);
    g->setEditable(0);
    g->setSelectionMode(FlexGrid::SelByRow);
    return g;
}

} // namespace

class fSignChoice::Window : public QDialog {
public:
    explicit Window(fSignChoice& choice) : QDialog(nullptr), m_c(choice) {
        setObjectName(QStringLiteral("fSignChoice"));
        setWindowTitle(QStringLiteral("ひな形・署名選択"));
        setModal(true);
        setAttribute(Qt::WA_DeleteOnClose, false);
        build();
        WindowFrame::setLeastOuterSize(this, px(kMinWidth), px(kMinHeight));  // the window with its frame
        resize(px(kMinWidth), px(kMinHeight));
    }

    // Fills both lists and builds the text; true when the user has something to choose.
    bool PrepareChoice() {
        const WindowPlacement& stored = WindowStateTable[kWindowEntry];
        WindowFrame::moveOuter(this, {px(std::max(0, stored.Left)), px(std::max(0, stored.Top))});
        // One opening of the main database for both lists.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        bool templates = false, signatures = false;
        try {
            templates = FillList(db, m_template, 1);
            signatures = FillList(db, m_sign, 2);
        } catch (...) {
            mShellKt::closeAndClear(db);
            throw;
        }
        mShellKt::closeAndClear(db);
        if (m_c.AutoMode)
            m_cancel->setText(QStringLiteral("キャンセル"));
        MakeText(false);
        return templates || signatures;
    }

    // pbSet and the automatic confirmation.
    void confirm() {
        // The boxes are read-only and show these texts (with the line breaks as built).
        result = m_subjectText + kSeparator + m_bodyText;
        if (const int n = firstMarked(m_template); n >= 0)
            m_c.TemplateNo = n;
        if (const int n = firstMarked(m_sign); n >= 0)
            m_c.SignNo = n;
        close();
    }

    // Shows the window modally (or hands it to the show hook).
    void runModal() {
        m_shown = true;
        QTimer::singleShot(100, this, [this] { RestoreLayout(); });
        if (showHook()) {
            showHook()(*this);
            if (isVisible())
                close();
            return;
        }
        exec();
    }

    QString result;

protected:
    void closeEvent(QCloseEvent* e) override {
        // A window the user never saw keeps the placement stored for it.
        if (m_shown)
            SysLib::SaveWindowPos(this, kWindowEntry);
        m_shown = false;
        QDialog::closeEvent(e);
    }

private:
    void build() {
        auto* layout = new QVBoxLayout(this);
        m_splitter = new QSplitter(Qt::Horizontal, this);
        m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
        auto* left = new QSplitter(Qt::Vertical);
        left->setObjectName(QStringLiteral("Hina-Syo"));
        auto* frmTemplate = new QGroupBox(QStringLiteral("　ひな形"));
        frmTemplate->setObjectName(QStringLiteral("frmTemplate"));
        m_template = makeList(QStringLiteral("VsTemplate"),
                              {{u"番号", 495, true}, {u"タイトル", 1905, false}, {u"内容", 3300, false},
                               {u"件名", 900, true}, {u"使用", 735, false}});
        (new QVBoxLayout(frmTemplate))->addWidget(m_template);
        auto* frmSign = new QGroupBox(QStringLiteral("　署名"));
        frmSign->setObjectName(QStringLiteral("frmSign"));
        m_sign = makeList(QStringLiteral("VsSign"),
                          {{u"番号", 555, true}, {u"タイトル", 1905, false}, {u"内容", 3300, false}, {u"使用", 735, false}});
        (new QVBoxLayout(frmSign))->addWidget(m_sign);
        left->addWidget(frmTemplate);
        left->addWidget(frmSign);
        auto* leftPane = new QWidget;
        auto* lp = new QVBoxLayout(leftPane);
        lp->setContentsMargins(0, 0, 0, 0);
        lp->addWidget(left, 1);
        auto* buttons = new QHBoxLayout;
        m_set = new QPushButton(QStringLiteral("　OK"));
        m_set->setObjectName(QStringLiteral("pbSet"));
        m_cancel = new QPushButton(QStringLiteral("　ひな形、署名を使用しない"));
        m_cancel->setObjectName(QStringLiteral("pbCancel"));
        for (QPushButton* b : {m_set, m_cancel})
            b->setAutoDefault(false);
        buttons->addWidget(m_set);
        buttons->addStretch();
        buttons->addWidget(m_cancel);
        lp->addLayout(buttons);
        m_splitter->addWidget(leftPane);

        auto* frmPreview = new QGroupBox(QStringLiteral("プレビュー"));
        frmPreview->setObjectName(QStringLiteral("frmPreview"));
        auto* pv = new QVBoxLayout(frmPreview);
        m_subject = new QTextEdit;
        m_subject->setObjectName(QStringLiteral("rtbSubject"));
        m_subject->setFixedHeight(px(315) + 8);
        m_preview = new QTextEdit;
        m_preview->setObjectName(QStringLiteral("rtbPreview"));
        for (QTextEdit* t : {m_subject, m_preview}) {
            t->setAcceptRichText(false);
            t->setReadOnly(true);
            QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
            font.setPointSizeF(8.5);
            t->setFont(font);
        }
        pv->addWidget(m_subject);
        pv->addWidget(m_preview, 1);
        m_splitter->addWidget(frmPreview);
        m_splitter->setSizes({px(6915), px(6420)});
        layout->addWidget(m_splitter, 1);

        connect(m_set, &QPushButton::clicked, this, [this] { confirm(); });
        connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
        // A press of any mouse button marks (the cell under the pointer, read before the
        // grid moves its cursor).
        for (FlexGrid* g : {m_template, m_sign})
            connect(g, &FlexGrid::BeforeMouseDown, this, [this, g](int, int, int, int, bool&) { MarkClickedRow(g); });
    }

    // One list: the rows of 雛形署名マスタ<n> of the kind (1 templates of ActionNo, 2
    // signatures) for PhMode, in 表示順 order. True when the user has a choice: two or
    // more rows, or one that is not the default.
    bool FillList(ldb::Database& db, FlexGrid* g, qint16 kind) {
        // Nothing of a device or action kind no record can have (SignRecords would list all).
        const bool listed = m_c.PhMode >= 1 && (kind == 2 || m_c.ActionNo >= 0);
        const QList<SignRecords::Record> rows =
            listed ? SignRecords::List(db, {kind, qint16(kind == 1 ? m_c.ActionNo : -1), qint16(m_c.PhMode)})
                   : QList<SignRecords::Record>();
        g->setRows(1);
        const bool templates = kind == 1;
        for (const SignRecords::Record& r : rows) {
            const int row = g->Rows();
            g->setRows(row + 1);
            g->setTextMatrix(row, g->ColIndex(QStringLiteral("番号")), QString::number(r.number));
            g->setTextMatrix(row, g->ColIndex(QStringLiteral("タイトル")), r.title);
            g->setTextMatrix(row, g->ColIndex(QStringLiteral("内容")), r.body);
            if (templates)
                g->setTextMatrix(row, g->ColIndex(QStringLiteral("件名")), r.subject);
            g->setTextMatrix(row, g->ColIndex(QStringLiteral("使用")), r.regulation ? kTrue : kFalse);
            if (r.regulation)
                g->Select(row, 1, row, g->Cols() - 1);
        }
        return rows.size() >= 2 || (rows.size() == 1 && !rows.first().regulation);
    }

    bool marked(FlexGrid* g, int row) const { return g->TextMatrix(row, g->ColIndex(QStringLiteral("使用"))) == kTrue; }

    int firstMarked(FlexGrid* g) const {
        for (int r = 1; r < g->Rows(); ++r)
            if (marked(g, r))
                return g->TextMatrix(r, g->ColIndex(QStringLiteral("番号"))).toInt();
        return -1;
    }

    void ClearUseMarks(FlexGrid* g) {
        for (int r = 1; r < g->Rows(); ++r)
            g->setTextMatrix(r, g->ColIndex(QStringLiteral("使用")), kFalse);
    }

    // The row of the list that gives the text: the first marked row (rebuild, or no
    // preset), or in the first build the first row of the preset number (0: also the
    // first marked row), which then holds the list's only mark. -1 when none.
    int chosenRow(FlexGrid* g, int preset, bool rebuild) {
        for (int r = 1; r < g->Rows(); ++r) {
            if (rebuild || preset < 0) {
                if (marked(g, r))
                    return r;
                continue;
            }
            const bool numberMatches = g->TextMatrix(r, g->ColIndex(QStringLiteral("番号"))).toInt() == preset;
            if (numberMatches || (preset == 0 && marked(g, r))) {
                g->Select(r, 1, r, g->Cols() - 1);
                ClearUseMarks(g);
                g->setTextMatrix(r, g->ColIndex(QStringLiteral("使用")), kTrue);
                return r;
            }
        }
        return -1;
    }

    void MakeText(bool rebuild) {
        setUpdatesEnabled(false);
        m_subject->clear();
        m_preview->clear();
        QString subject, body;
        if (const int r = chosenRow(m_template, m_c.TemplateNo, rebuild); r > 0) {
            subject = m_template->TextMatrix(r, m_template->ColIndex(QStringLiteral("件名")));
            body = m_template->TextMatrix(r, m_template->ColIndex(QStringLiteral("内容")));
        }
        std::optional<QString> signature;
        if (const int r = chosenRow(m_sign, m_c.SignNo, rebuild); r > 0)
            signature = m_sign->TextMatrix(r, m_sign->ColIndex(QStringLiteral("内容")));
        body = SignRecords::ComposeBody(body, m_c.AddContents, signature);
        const std::unique_ptr<ITemplateKeys::Replacer> keys = ITemplateKeys::replacer(false);
        const bool keep = m_c.m_bulk || m_c.m_oneByOne;
        body = keys->replace(body, keep);
        subject = keys->replace(subject, keep);
        m_subjectText = subject;
        m_bodyText = body;
        m_subject->setPlainText(subject);
        m_preview->setPlainText(body);
        setUpdatesEnabled(true);
    }

    // A press on the 使用 cell of a data row makes that row the list's only mark and
    // builds the text from the marks; other cells change nothing.
    void MarkClickedRow(FlexGrid* g) {
        const int row = g->MouseRow(), col = g->MouseCol();
        if (row <= 0 || col <= 0 || row >= g->Rows() || col != g->ColIndex(QStringLiteral("使用")))
            return;
        ClearUseMarks(g);
        g->setTextMatrix(row, col, kTrue);
        g->Select(row, 1, row, g->Cols() - 1);
        MakeText(true);
    }

    // Once after the window is shown: the panes keep at least the sizes derived from that
    // moment (none can be pushed out of sight), then the stored placement of entry 14
    // (never below the designed size, a minimised state opening normal).
    void RestoreLayout() {
        auto* hina = findChild<QWidget*>(QStringLiteral("frmTemplate"));
        auto* syo = findChild<QWidget*>(QStringLiteral("frmSign"));
        auto* prev = findChild<QWidget*>(QStringLiteral("frmPreview"));
        const int listWidth = m_cancel->mapTo(m_splitter, QPoint(m_cancel->width(), 0)).x();
        hina->setMinimumSize(listWidth, m_template->height() / 2);
        syo->setMinimumSize(listWidth, int(m_sign->height() / 1.4));
        prev->setMinimumSize(m_preview->width() / 2, m_preview->height() / 2);
        for (QSplitter* s : findChildren<QSplitter*>())
            s->setChildrenCollapsible(false);
        SysLib::RestoreWindowPos(this, kWindowEntry, px(kMinWidth), px(kMinHeight));
    }

    fSignChoice& m_c;
    FlexGrid* m_template = nullptr;
    FlexGrid* m_sign = nullptr;
    QTextEdit* m_subject = nullptr;
    QTextEdit* m_preview = nullptr;
    QPushButton* m_set = nullptr;
    QPushButton* m_cancel = nullptr;
    QSplitter* m_splitter = nullptr;
    bool m_shown = false;
    QString m_subjectText, m_bodyText;
};

QString fSignChoice::SubLoad(bool oneByOne) {
    if (chooser())
        return chooser()(*this, oneByOne, false);
    m_bulk = false;
    if (oneByOne)
        m_oneByOne = true;
    if (!CustMode) {
        CurrentRecipient.CustName.clear();
        CurrentRecipient.Tanto.clear();
        CurrentRecipient.CustOffice.clear();
        CurrentRecipient.CustSection.clear();
        CurrentRecipient.CustPost.clear();
    }
    if (!AgentMode)
        CurrentRecipient.AgentName.clear();
    return run();
}

QString fSignChoice::SubLoadAllSendMailer() {
    if (chooser())
        return chooser()(*this, true, true);
    m_bulk = true;
    if (!CustMode)
        CurrentRecipient.CustName.clear();
    return run();
}

QString fSignChoice::run() {
    Window window(*this);
    const bool choose = window.PrepareChoice();
    if (!AutoMode && (!choose || RegulationOnly))
        window.confirm();
    else
        window.runModal();
    return window.result;
}

void fSignChoice::setChooser(Chooser c) { chooser() = std::move(c); }

void fSignChoice::setShowHook(std::function<void(QDialog&)> hook) { showHook() = std::move(hook); }
