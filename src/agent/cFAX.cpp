/*
 * Prepares what a FAX sheet needs: resolves the template workbook, loads the item pattern, and
 * hands the object to the installed maker or to the default builder. GetFaxParameters reads the
 * mode fields while it loads, so they must be set before it is called. Item keys, alignments,
 * widths and headings are parallel lists matched by index.
 */
#include "agent/cFAX.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "agent/fax/FaxSheet.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/print/XlsTemplateReport.h"

#include "agent/fax/FaxPatterns.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Database.h"
#include "platform/vb/AppError.h"

namespace {
cFAX::Maker& maker() {
    static cFAX::Maker m;
    return m;
}
} // namespace

void cFAX::setMaker(Maker m) { maker() = std::move(m); }

void cFAX::CreateXlsReport() {
    if (maker())
        maker()(*this);
    else
        FaxSheet::Create(*this);
}

QString cFAX::FindTemplate(const QString& fileName) {
    if (!FaxPatterns::IsPlainTemplateName(fileName))
        return {};
    QStringList names = {fileName};
    const QFileInfo info(fileName);
    // For "a.xls" the candidates are "a.xls", then "a.xlsx"; a name that already ends in .xlsx, in
    // any letter case, is the only candidate.
    if (info.suffix().compare(u"xlsx", Qt::CaseInsensitive) != 0)
        names << info.completeBaseName() + QStringLiteral(".xlsx");
    for (const QString& name : names) {
        const QString path = FaxPatterns::PaperTemplatePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        // A binary .xls (or any file that is no zip archive) is read here, so that one the
        // report cannot read counts as missing; an .xlsx is read by the run as before.
        QFile f(path);
        QString why;
        if (f.open(QIODevice::ReadOnly) && !f.read(4).startsWith("PK\x03\x04") && !XlsTemplateReport::canRead(path, &why)) {
            Logger().WarnOut(QStringLiteral("cFAX.FindTemplate: the template workbook cannot be read, taken as missing: ") + why);
            continue;
        }
        return AppFolder() + QStringLiteral("Temp\\") + name;
    }
    return {};
}

namespace {

int roundHalfEven(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // 10.5 gives 10 and 11.5 gives 12; text that is no number gives 0.
    return ok ? int(std::nearbyint(v)) : 0;  // the default rounding mode: half to even
}

} // namespace

void cFAX::GetFaxParameters() {
    ldb::Database db;
    GetFaxParameters(db);
}

void cFAX::GetFaxParameters(ldb::Database& db) {
    OpenIfNone own(db);
    std::optional<FaxPattern> p = FaxPatterns::LoadDefaultFaxPattern(db, qint16(SelectMode));
    if (!p)
        p = FaxPatterns::LoadFactoryFaxLayout(db, qint16(SelectMode));
    if (!p)
        return;
    TitleFont = p->TitleFont;
    BukkenFont = p->BukkenFont;
    TitleFontSize = roundHalfEven(p->TitleFontSize);
    BukkenFontSize = roundHalfEven(p->BukkenFontSize);
    // Joined before the drops below, which touch only the Split lists, so SelectFields keeps keys
    // that SplitItem loses.
    SelectFields = p->Items.join(u',');
    SplitItem = p->Items;
    SplitPos = p->Alignments;
    SplitWidth = p->Widths;
    SplitName = p->Headings;
    if (OperationMode == 2)
        AddFeeUnitFields(QStringLiteral(","));
    // Rebuilds the four lists together, so that one index still means the same item in each.
    // value(i) fills in empty text where a list is shorter than SplitItem.
    const auto drop = [this](const QStringList& keys) {
        QStringList item, pos, width, name;
        for (int i = 0; i < SplitItem.size(); ++i) {
            const QString key = SplitItem[i];
            if (key.isEmpty() || keys.contains(key))
                continue;
            item << key;
            pos << SplitPos.value(i);
            width << SplitWidth.value(i);
            name << SplitName.value(i);
        }
        SplitItem = item;
        SplitPos = pos;
        SplitWidth = width;
        SplitName = name;
    };
    if (BCodeMode == 0)
        drop({QStringLiteral("物件コード")});
    if (WalkMode == 1)
        drop({u"バス"_qs, u"バス2"_qs, u"バス3"_qs, u"徒歩"_qs, u"徒歩2"_qs, u"徒歩3"_qs, u"距離"_qs, u"距離2"_qs, u"距離3"_qs});
}

void cFAX::AddFeeUnitFields(const QString& separator) {
    // Whole keys only: a plain text replacement would also hit 手数料 inside 仲介手数料
    // and 更新料 inside 更新料金, leaving keys that name no column.
    static const QStringList fees = {u"礼金"_qs, u"敷金"_qs, u"保証金"_qs, u"敷引_償却"_qs, u"更新料"_qs, u"手数料"_qs, u"仲介手数料"_qs};
    QStringList out;
    // "礼金,面積" becomes "礼金,礼金単位,面積". Running this on its own result would add the unit keys a
    // second time; GetFaxParameters avoids that by rebuilding SelectFields first.
    for (const QString& key : SelectFields.split(separator)) {
        out << key;
        for (const QString& fee : fees)
            if (key.compare(fee, Qt::CaseInsensitive) == 0)
                out << key + QStringLiteral("単位");
    }
    SelectFields = out.join(separator);
}
