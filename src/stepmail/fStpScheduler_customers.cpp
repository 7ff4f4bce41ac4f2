// fStpScheduler: the target customers: the shared customer query the list is built
// from, its customer-kind condition rewritten by the kind toggles, and the customer
// search dialog that replaces it.

#include "stepmail/fStpScheduler.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QToolButton>

#include "core/config/SettingsPaths.h"
#include "core/shellkt/CustList.h"
#include "core/log/ErrorInfo.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/AppError.h"
#include "platform/os/AppEnv.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/WindowRegistry.h"
#include "ui/WaitPointer.h"

namespace {

// Kind terms of the toggles 0-3 (通常, 商談中, 成約済, 客止め).
const char* const kKindTerms[] = {"顧客種別=0", "顧客種別=3", "顧客種別=1", "顧客種別=2"};

const QString kAllKinds = QStringLiteral("顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3");

// The customer columns of the list builder; "%num%" is the data set's suffix.
const QString kCustomerColumns =
    QStringLiteral("SELECT 顧客種別,顧客番号,顧客コード,氏名,ランク,担当者,性別,年齢,生年月日,"
                   "IIF((顧客マスタ%num%.Email送信=TRUE AND 顧客マスタ%num%.Email<>'' AND "
                   "顧客マスタ%num%.Email IS NOT NULL) OR "
                   "(顧客マスタ%num%.Email送信2=TRUE AND 顧客マスタ%num%.Email2<>'' AND "
                   "顧客マスタ%num%.Email2 IS NOT NULL) OR "
                   "(顧客マスタ%num%.Email送信3=TRUE AND 顧客マスタ%num%.Email3<>'' AND "
                   "顧客マスタ%num%.Email3 IS NOT NULL),1,0) "
                   "AS PCメール送信可,"
                   "IIF((顧客マスタ%num%.携帯送信=TRUE AND 顧客マスタ%num%.携帯Email<>'' AND "
                   "顧客マスタ%num%.携帯Email IS NOT NULL) OR "
                   "(顧客マスタ%num%.携帯送信2=TRUE AND 顧客マスタ%num%.携帯Email2<>'' AND "
                   "顧客マスタ%num%.携帯Email2 IS NOT NULL) OR "
                   "(顧客マスタ%num%.携帯送信3=TRUE AND 顧客マスタ%num%.携帯Email3<>'' AND "
                   "顧客マスタ%num%.携帯Email3 IS NOT NULL),1,0) "
                   "AS 携帯メール送信可 FROM 顧客マスタ%num%");

} // namespace

QString fStpScheduler::RegistrationRestriction() {
    return QStringLiteral("(顧客番号 IN (SELECT 顧客番号 FROM 配信顧客リスト WHERE 分割番号=") +
           QString::number(mStepmailHelper::StoreNumber()) + QStringLiteral("))");
}

QString fStpScheduler::CustSrchItemsFile() {
    return SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("CustSrchItems.ini"));
}

void fStpScheduler::ApplyCustSyuFilter() {
    bool all = true;
    bool none = true;
    for (const QToolButton* b : m_rbnSyubetu) {
        all = all && b->isChecked();
        none = none && !b->isChecked();
    }
    QString condition;
    if (all || none) {
        condition = kAllKinds;
    } else {
        for (int i = 0; i < 4; ++i) {
            if (!m_rbnSyubetu[i]->isChecked())
                continue;
            if (!condition.isEmpty())
                condition += QStringLiteral(" OR ");
            condition += QString::fromUtf8(kKindTerms[i]);
        }
    }
    if (condition.contains(QStringLiteral("OR")))
        condition = u'(' + condition + u')';

    // From the widest parenthesised condition down to one bare term, so that the
    // condition written by any earlier call (or the opening's four terms) is found.
    static const char* const patterns[] = {
        R"((.*?)(\(顧客種別=\d OR 顧客種別=\d OR 顧客種別=\d OR 顧客種別=\d\))+(.*)?)",
        R"((.*?)(\(顧客種別=\d OR 顧客種別=\d OR 顧客種別=\d\))+(.*)?)",
        R"((.*?)(\(顧客種別=\d OR 顧客種別=\d\))+(.*)?)",
        R"((.*?)(顧客種別=\d)+(.*)?)",
    };
    const QRegularExpression::PatternOptions options =
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption;
    QRegularExpression re;
    for (const char* p : patterns) {
        re = QRegularExpression(QString::fromUtf8(p), options);
        if (re.match(CustListQuery.Sql).hasMatch())
            break;
    }
    if (!re.isValid())
        return;
    // Every match is replaced by the text before the condition, the new condition and
    // the text after it.
    QString replacement = condition;
    replacement.replace(u'\\', QStringLiteral("\\\\"));
    CustListQuery.Sql.replace(re, QStringLiteral("\\1") + replacement + QStringLiteral("\\3"));
}

QString fStpScheduler::MakeCustomerSelectSQL(const QString& query) {
    const qsizetype at = query.indexOf(QStringLiteral(" WHERE"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return query;
    return kCustomerColumns + query.mid(at);
}

QList<int> fStpScheduler::CustSyuTypeArray() const {
    QList<int> kinds{1, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        kinds[i + 1] = m_rbnSyubetu[i]->isChecked() ? 1 : 0;
        if (kinds[i + 1] == 0)
            kinds[0] = 0;
    }
    return kinds;
}

void fStpScheduler::pbSearch_Click() {
    releaseToggle();
    WaitPointer wait;
    setEnabled(false);
    const QList<int> kinds = CustSyuTypeArray();
    // The dialog reads its kind boxes from its conditions file; a file it has not
    // written yet stays absent, so its defaults hold.
    if (QFile::exists(AppEnv::nativePath(CustSrchItemsFile()))) {
        QList<std::pair<QString, std::optional<QString>>> values;
        for (int i = 0; i < 5; ++i)
            values.append({i == 0 ? QStringLiteral("chkType") : QStringLiteral("chkType%1").arg(i + 1), QString::number(kinds[i])});
        // A file that refuses the kinds would open the search with other ones.
        try {
            IniFile::requireWritten(IniFile::writeKeys(AppEnv::nativePath(CustSrchItemsFile()), u"Items", values),
                                    QStringLiteral("fStpScheduler.pbSearch_Click"));
        } catch (const AppError& e) {
            setEnabled(true);
            showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fStpScheduler.pbSearch_Click"), .parent = this});
            return;
        }
    }
    QWidget* dialog = nullptr;
    const bool opened = WindowRegistry::open(FeatureRequest{.menu = this},
                                             fCustSrchRequest{.ConditionMode = false,
                                                              .ContractMode = false,
                                                              .SrchMode = 5,
                                                              .CustSyuType = kinds,
                                                              .AddSQL = RegistrationRestriction(),
                                                              .Owner = this},
                                             dialog);
    m_custSrch = dialog;
    // Without the dialog the scheduler stays in front.
    if (opened && dialog != nullptr)
        hide();
    setEnabled(true);
}

void fStpScheduler::CustSrchReturn(QWidget* /*dialog*/) {
    RefreshScheduleList(nullptr);
    show();
}
