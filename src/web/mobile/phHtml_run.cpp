// The mobile site run: the top page, the index pages with the blocks of the lists and
// the railway lines, and the writers of the pages behind them.
#include "web/mobile/phHtml.h"

#include <QCoreApplication>

#include "core/config/ConfigSetting.h"
#include "core/config/EnsenItem.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "platform/db/Recordset.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"

namespace phHtml {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// Not owned: whoever installs a writer set must keep it alive while it is installed. Null selects
// the built-in set.
IPhSiteWriters* g_writers = nullptr;

QString div(const QString& inner) { return QStringLiteral("    <div align=\"left\">") + inner + QStringLiteral("</div>"); }

QString link(const QString& target, const QString& text) {
    return div(QStringLiteral("<a href=\"") + HtmlAttr(target) + QStringLiteral("\">") + text + QStringLiteral("</a>"));
}

// Without a status receiver the text is simply dropped, so a run works with no display attached.
void setRunText(const QString& text) {
    if (Html::IDetailRunStatus* status = Html::DetailRunStatus())
        status->setRunText(text);
}

void setFileText(const QString& text) {
    if (Html::IDetailRunStatus* status = Html::DetailRunStatus())
        status->setFileText(text);
}

// Whether a published public property of either table names the line.
bool lineHasProperties(std::int32_t line) {
    // The line may stand in any of three slots, and a slot counts when its station number is zero
    // or more. Three placeholders in each of the two halves make the six equal parameters below.
    const QString half = QStringLiteral(
        "SELECT 物件番号 from %1 WHERE ((沿線番号=? AND 駅番号>=0) or (沿線番号2=? AND 駅番号2>=0) or "
        "(沿線番号3=? AND 駅番号3>=0)) AND 物件分類<>3 AND 公開オプション=0 AND HP公開=True");
    ldb::Recordset rs = RunDb().openRecordset(half.arg(QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ALL ")
                                                  + half.arg(QStringLiteral("T_不要物件")),
                                              ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly,
                                              {line, line, line, line, line, line});
    const bool found = !rs.eof();
    rs.close();
    return found;
}

// Thrown by stopCheck and caught in phMakeHtml. It does not derive from std::exception, so a stop
// takes its own branch there and is neither reported as an error nor thrown on.
struct Stopped {};

// Holds the index page in hand (m_page), its number (m_k) and the next-update text (m_next). The
// helpers all write to m_page, and pageBreak is the one that replaces it while the run goes on.
class IndexRun {
public:
    explicit IndexRun(const QString& nextUpdate) : m_next(nextUpdate) {}

    // Writes the blocks in page order while the writers called on the way produce the pages behind
    // them. The head comes in two halves because the new-arrival, rent-change and featured blocks
    // stand between them on the first page.
    void run() {
        const HpGeneralSettingType& g = HpGeneralSetting;
        const std::int16_t tokuPosition = HpKyojyu[0].TokuPosition;
        IPhSiteWriters& writers = CurrentPhSiteWriters();
        stopCheck();
        m_page = std::make_unique<PageWriter>(PhPagePath(QStringLiteral("ph_bukken.html")));
        writeHeadTop();
        // This must come before the first writer is called, since all of them receive m_next.
        if (m_next.isEmpty())
            m_next = TomorrowText();
        writers.phMakeDetailHtml(m_next);
        stopCheck();
        if (g.NewUpFlg == 1)
            MakeSelectBukkenList(*m_page, 0, m_next);
        stopCheck();
        if (g.PayChangeFlg == 1)
            MakeSelectBukkenList(*m_page, 1, m_next);
        stopCheck();
        // Position 1 puts the featured blocks above the line list. Position 0 leaves them to
        // pageBreak or closeSingle, which place them below the lines of the first page.
        if (tokuPosition == 1) {
            writers.phTokuMakeTbl(*m_page, m_next);
            if (g.SearchList == 1)
                writers.phMakeSCsAll(*m_page, m_next);
        }
        stopCheck();
        writeHeadBottom();
        setRunText(QStringLiteral("携帯用物件一覧表　変換中・・・"));

        QList<const EnsenItem*> lines;
        // Entries with neither a number nor a name are empty slots and are left out, so the later
        // test for a following line counts real entries.
        for (const EnsenItem& line : ConfigSetting.Ensen)
            if (line.No != 0 || !line.Name.isEmpty())
                lines << &line;
        if (lines.isEmpty()) {
            closeSingle(tokuPosition);
        } else {
            setRunText(QStringLiteral("携帯用駅別一覧表　変換中・・・"));
            std::int32_t shownOnPage = 0;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const EnsenItem& line = *lines[i];
                stopCheck();
                const bool shown = HasVisibleStation(line.No);
                const QString fileName = u'e' + QString::number(line.No) + QStringLiteral(".html");
                setFileText(fileName + QStringLiteral("ファイル処理中・・・"));
                const bool withProperties = lineHasProperties(line.No);
                // In an updated-only run an unchanged line keeps its page, yet its index entry is
                // still written below because the index is built anew each time.
                const bool unchanged = Html::PhRun().UpdatedOnly && IsLinePageUnchanged(line.No);
                if (shown) {
                    ++shownOnPage;
                    // A line without properties appears as plain text, not as a link.
                    m_page->writeLine(withProperties ? link(fileName, HtmlText(line.Name)) : div(HtmlText(line.Name)));
                }
                if (!unchanged)
                    phMakeEnsenHtml(line, m_next, shown);
                // Five shown lines fill a page, and a break needs a further entry to follow. With
                // 12 lines, all shown, the pages hold 5, 5 and 2; with 10 there is one break and
                // no empty third page.
                if (shownOnPage == 5) {
                    shownOnPage = 0;
                    if (i + 1 < lines.size())
                        pageBreak(tokuPosition);
                }
            }
            stopCheck();
            // After a break the first page already has its featured blocks, so closeLast adds
            // links only. With m_k still 0, closeSingle has to place them.
            if (m_k >= 1)
                closeLast();
            else
                closeSingle(tokuPosition);
        }
        m_page->close();
        stopCheck();
    }

private:
    // Pending events are handled first so that a stop requested in the user interface can take
    // effect. The exception leaves run() at once, so code after a call must not be relied on for
    // cleanup.
    static void stopCheck() {
        QCoreApplication::processEvents();
        if (Html::PhOutputCancel())
            throw Stopped{};
    }

    void writeHeadTop() {
        PageWriter& p = *m_page;
        WritePageHead(p, QStringLiteral("物件一覧"));
        p.writeLine(u"    <br>");
        p.writeLine(div(QStringLiteral("物件一覧")));
        p.writeLine(u"    <br>");
        p.writeLine(link(HpGeneralSetting.PhTop, QStringLiteral("携帯トップページへ")));
        p.writeLine(u"    <br>");
        GetAddTag(&p, 0, 0, 0);
    }

    void writeHeadBottom() {
        PageWriter& p = *m_page;
        p.writeLine(u"    <br>");
        WriteGreenRule(p);
        const QString& word = ConfigSetting.TrainNm;
        p.writeLine(div(word.isEmpty() ? QStringLiteral("物件情報") : HtmlText(word) + QStringLiteral("別物件情報")));
        p.writeLine(u"    <br>");
    }

    // Needs m_k of at least 1: page 1 leads back to ph_bukken.html, page 3 to bukken_2.html.
    QString previousLink() const {
        return link(m_k == 1 ? QStringLiteral("ph_bukken.html") : QStringLiteral("bukken_") + QString::number(m_k - 1) + QStringLiteral(".html"),
                    QStringLiteral("前の一覧へ"));
    }

    // Ends the markup but leaves the file open; closing it is up to the caller.
    void writeEnd(bool ruleGap) {
        PageWriter& p = *m_page;
        p.writeLine(GetCompanyBlock(GetAddTag(nullptr, 0, 1, 0)));
        p.writeLine(u"    <br>");
        WriteGreenRule(p);
        if (ruleGap)
            p.writeLine(u"    <br>");
        WriteUpdateLines(p, m_next);
        p.writeLine(u"</body>");
        p.writeLine(u"</html>");
    }

    void featuredBlocks() {
        IPhSiteWriters& writers = CurrentPhSiteWriters();
        writers.phTokuMakeTbl(*m_page, m_next);
        stopCheck();
        if (HpGeneralSetting.SearchList == 1)
            writers.phMakeSCsAll(*m_page, m_next);
    }

    void pageBreak(std::int16_t tokuPosition) {
        stopCheck();
        PageWriter& p = *m_page;
        p.writeLine(u"    <br>");
        p.writeLine(link(QStringLiteral("ph_bukken.html"), QStringLiteral("物件一覧Topへ")));
        // m_k still names the page being ended here, hence the + 1 for the next one and the
        // unchanged value in previousLink.
        p.writeLine(link(QStringLiteral("bukken_") + QString::number(m_k + 1) + QStringLiteral(".html"), QStringLiteral("次の一覧へ")));
        if (m_k >= 1)
            p.writeLine(previousLink());
        p.writeLine(u"    <br>");
        if (m_k == 0 && tokuPosition == 0) {
            featuredBlocks();
            // The featured writers set run texts of their own, so the one for the line list is put
            // back.
            setRunText(QStringLiteral("携帯用駅別一覧表　変換中・・・"));
        }
        stopCheck();
        p.writeLine(u"    <br>");
        writeEnd(true);
        // The old page is closed before its writer is replaced. The reference p refers to that old
        // writer and must not be used after the assignment to m_page.
        m_page->close();
        ++m_k;
        m_page = std::make_unique<PageWriter>(PhPagePath(QStringLiteral("bukken_") + QString::number(m_k) + QStringLiteral(".html")));
        writeHeadTop();
        writeHeadBottom();
    }

    void closeLast() {
        PageWriter& p = *m_page;
        p.writeLine(u"    <br>");
        p.writeLine(link(QStringLiteral("ph_bukken.html"), QStringLiteral("物件一覧Topへ")));
        p.writeLine(previousLink());
        p.writeLine(u"    <br>");
        p.writeLine(u"    <br>");
        writeEnd(false);
    }

    // Ends an index that fitted on one page, which therefore carries no links to neighbouring
    // pages.
    void closeSingle(std::int16_t tokuPosition) {
        if (tokuPosition == 0)
            featuredBlocks();
        PageWriter& p = *m_page;
        p.writeLine(u"    <br>");
        p.writeLine(u"    <br>");
        writeEnd(false);
    }

    QString m_next;
    std::unique_ptr<PageWriter> m_page;
    std::int32_t m_k = 0;
};

} // namespace

namespace {

// The phHtml:: qualifier is needed: without it each call would find the member of the same name
// and recurse without end.
class BuiltInWriters : public IPhSiteWriters {
public:
    void phMakeDetailHtml(const QString& nextUpdate) override { phHtml::phMakeDetailHtml(nextUpdate); }
    void phTokuMakeTbl(PageWriter& index, const QString& nextUpdate) override { phHtml::phTokuMakeTbl(index, nextUpdate); }
    void phMakeSCsAll(PageWriter& index, const QString& nextUpdate) override { phHtml::phMakeSCsAll(index, nextUpdate); }
};

} // namespace

IPhSiteWriters& CurrentPhSiteWriters() {
    static BuiltInWriters builtIn;
    return g_writers != nullptr ? *g_writers : builtIn;
}

// Passing null brings the built-in writers back.
void InstallPhSiteWriters(IPhSiteWriters* writers) { g_writers = writers; }

// Prepares the top page, the order texts and the run state before the index run. The run state is
// closed on a normal end, on a stop and on a std::exception, which is reported and then passed on
// to the caller.
void phMakeHtml(const QString& nextUpdate, bool updatedOnly) {
    try {
        MakeTopPage();
        BuildOrderTexts();
        OpenRunState(updatedOnly);
        IndexRun(nextUpdate).run();
    } catch (const Stopped&) {
        // A stop: the index page in hand is dropped, the pages written stay.
    } catch (const std::exception& e) {
        CloseRunState();
        HtmlPrivate::warnError(QStringLiteral("phMakeHtml"), e);
        throw;
    }
    CloseRunState();
}

} // namespace phHtml
