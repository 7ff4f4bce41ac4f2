// The period, the readiness of a run, the two axes and the titles of a result.
#include "analysis/fAnalysis.h"

#include <QDateEdit>
#include <QRegularExpression>

#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/Clock.h"

std::optional<double> fAnalysis::LeadingNumber(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = leading.match(TextConvert::toNarrow(text));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

double fAnalysis::ComboNumber(const QString& text) { return LeadingNumber(text).value_or(0.0); }

bool fAnalysis::PrepareRun() {
    QDate a = child<QDateEdit>(QStringLiteral("DTPicker1(0)"))->date();
    QDate b = child<QDateEdit>(QStringLiteral("DTPicker1(1)"))->date();
    if (a > b)
        std::swap(a, b);
    switch (child<VbComboBox>(QStringLiteral("cmbRegUnit"))->listIndex()) {
    case 1:
        a = QDate(a.year(), a.month(), 1);
        b = QDate(b.year(), b.month(), 1).addMonths(1).addDays(-1);
        break;
    case 2:
        a = QDate(a.year(), 1, 1);
        b = QDate(b.year(), 1, 1).addYears(1).addDays(-1);
        break;
    default: break;
    }
    ExtractFrom = a.toString(QStringLiteral("yyyy/MM/dd"));
    ExtractTo = b.toString(QStringLiteral("yyyy/MM/dd"));
    switch (AnalysisType) {
    case 1:
        for (int i = 0; i < 7; ++i)
            if (child<VbCheckBox>(QStringLiteral("scPrev(%1)").arg(i))->value() != 0)
                return true;
        return false;
    case 2: {
        static const std::int16_t kUnits[] = {1, 7, 30, 365};
        const int unit = child<VbComboBox>(QStringLiteral("cmbUnit"))->listIndex();
        if (unit >= 0 && unit < 4)
            DayUnit = kUnits[unit];
        DayUnitName = child<VbComboBox>(QStringLiteral("cmbUnit"))->text();
        DayCount = std::int16_t(std::nearbyint(ComboNumber(child<VbComboBox>(QStringLiteral("cmbNum"))->text())));
        return true;
    }
    case 3: return true;
    case 4: return !MarkedEntries(15).isEmpty() && !MarkedEntries(14).isEmpty();
    default: return false;
    }
}

void fAnalysis::SetAxisRange(VbComboBox* from, VbComboBox* to, VbComboBox* step, int axis) {
    const double a = ComboNumber(from->text());
    const double b = ComboNumber(to->text());
    AxisFrom[size_t(axis)] = std::min(a, b);
    AxisTo[size_t(axis)] = std::max(a, b);
    AxisStep[size_t(axis)] = ComboNumber(step->text());
}

QString fAnalysis::categoryText() {
    const auto box = [this](const QString& name) { return child<VbComboBox>(name); };
    if (AnalysisType == 1 || AnalysisType == 2) {
        static const char* const kNames[] = {"年齢", "性別", "職業", "人員", "契約形態", "担当者", "来店理由"};
        const QString text = box(QStringLiteral("cmbCategoryCust"))->text();
        for (int c = 0; c < 7; ++c) {
            if (text == QString::fromUtf8(kNames[c])) {
                AxisCode[1] = c + 1;
                AxisName[1] = text;
            }
        }
        if (AnalysisType == 1)
            AxisGrid[0] = 0;
        switch (AxisCode[1]) {
        case 1: SetAxisRange(box(QStringLiteral("cmbAge(0)")), box(QStringLiteral("cmbAge(1)")), box(QStringLiteral("cmbAgeInterval")), 1); break;
        case 4: SetAxisRange(box(QStringLiteral("cmbMen(0)")), box(QStringLiteral("cmbMen(1)")), box(QStringLiteral("cmbMenInterval")), 1); break;
        case 2: AxisGrid[1] = 13; break;
        case 3: AxisGrid[1] = 5; break;
        case 5: AxisGrid[1] = 6; break;
        case 6: AxisGrid[1] = 7; break;
        case 7: AxisGrid[1] = 8; break;
        default: break;
        }
        return AxisName[1] + QStringLiteral("別");
    }
    if (AnalysisType == 3) {
        const QString names[] = {QStringLiteral("賃料"), QStringLiteral("タイプ"), QStringLiteral("間取"), TrainCaption,
                                 StationCaption, QStringLiteral("特選"), QStringLiteral("特色")};
        for (int axis = 0; axis < 2; ++axis) {
            const QString text = box(QStringLiteral("cmbCategoryDesire(%1)").arg(axis))->text();
            for (int c = 0; c < 7; ++c) {
                if (text == names[c]) {
                    AxisCode[size_t(axis)] = 8 + c;
                    AxisName[size_t(axis)] = text;
                    break;
                }
            }
        }
        static const int kGrids[2][4] = {{1, 2, 3, 4}, {12, 11, 10, 9}};
        for (int axis = 0; axis < 2; ++axis) {
            const int code = AxisCode[size_t(axis)];
            if (code == 8)
                SetAxisRange(box(QStringLiteral("cmbRent(%1)").arg(2 * axis)), box(QStringLiteral("cmbRent(%1)").arg(2 * axis + 1)),
                             box(QStringLiteral("cmbRentInterval(%1)").arg(axis)), axis);
            else if (code == 9)
                AxisGrid[size_t(axis)] = kGrids[axis][0];
            else if (code >= 12 && code <= 14)
                AxisGrid[size_t(axis)] = kGrids[axis][code - 11];
        }
        return AxisName[0] + QStringLiteral("／") + AxisName[1];
    }
    if (AnalysisType == 4)
        return box(QStringLiteral("cmbSyubetu"))->text();
    return {};
}

void fAnalysis::BuildTitles() {
    const QString category = categoryText();
    if (AnalysisType < 1 || AnalysisType > 4)
        return;
    const QString t8 = Clock::today().toString(QStringLiteral("yyyyMMdd"));
    const QDate from = QDate::fromString(ExtractFrom, QStringLiteral("yyyy/MM/dd"));
    const QDate to = QDate::fromString(ExtractTo, QStringLiteral("yyyy/MM/dd"));
    const QString f8 = from.toString(QStringLiteral("yyyyMMdd")), e8 = to.toString(QStringLiteral("yyyyMMdd"));
    if (AnalysisType == 4) {
        FileName = t8 + u'-' + AnalysisName;
        FormTitleName = AnalysisName + u'(' + category + u')';
        ViewTitleName = FormTitleName;
        return;
    }
    const QString head = AnalysisName + u'(' + category;
    FileName = t8 + u'-' + head + QStringLiteral(") ") + f8 + QStringLiteral("～") + e8;
    FormTitleName = head + QStringLiteral(") ") + ExtractFrom + QStringLiteral("～") + ExtractTo;
    ViewTitleName = head + QStringLiteral(")　　　抽出期間：") + ExtractFrom + QStringLiteral(" ～ ") + ExtractTo;
}
