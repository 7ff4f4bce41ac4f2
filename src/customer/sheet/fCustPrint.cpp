#include "customer/sheet/fCustPrint.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/config/WindowPlacement.h"
#include "core/syslib/SysLib_windows.h"

namespace {

constexpr int kMinWidthPx = 1000;
constexpr int kMinHeightPx = 700;

struct Item {
    const char16_t* label;
    QString cCustInfo::*member;
};

const Item kCustomerItems[] = {
    {u"顧客番号", &cCustInfo::CustNo},          {u"顧客コード", &cCustInfo::CustCode},
    {u"氏名", &cCustInfo::CustName},            {u"フリガナ", &cCustInfo::CustNameFuri},
    {u"顧客種別", &cCustInfo::CustKind},        {u"性別", &cCustInfo::CustSex},
    {u"年齢", &cCustInfo::CustAge},             {u"生年月日", &cCustInfo::Birth},
    {u"職業", &cCustInfo::CustJob},             {u"会社・学校名", &cCustInfo::CustOffice},
    {u"部署名", &cCustInfo::OnesPost},          {u"役職", &cCustInfo::Post},
    {u"業種", &cCustInfo::CustIndstryTyp},      {u"人員", &cCustInfo::CustCount},
    {u"郵便番号", &cCustInfo::CustPost},        {u"住所", &cCustInfo::CustAddress},
    {u"旧住所", &cCustInfo::CustOldAddress},    {u"TEL", &cCustInfo::CustTel},
    {u"FAX", &cCustInfo::CustFax},              {u"携帯電話", &cCustInfo::CustPhTel},
    {u"Email", &cCustInfo::CustEmail},          {u"Email2", &cCustInfo::CustEmail2},
    {u"Email3", &cCustInfo::CustEmail3},        {u"携帯Email", &cCustInfo::CustPhEmail},
    {u"携帯Email2", &cCustInfo::CustPhEmail2},  {u"携帯Email3", &cCustInfo::CustPhEmail3},
    {u"URL", &cCustInfo::URL},                  {u"契約形態", &cCustInfo::Contract},
    {u"理由", &cCustInfo::MovingResult},        {u"入居時期", &cCustInfo::CustMoveSeason},
    {u"早期入居", &cCustInfo::CustMoveEarly},   {u"来店", &cCustInfo::Visit},
    {u"相場", &cCustInfo::Market},              {u"ランク", &cCustInfo::CustRank},
    {u"フリー1", &cCustInfo::FreeRank1},        {u"フリー2", &cCustInfo::FreeRank2},
    {u"フリー3", &cCustInfo::FreeRank3},        {u"担当者", &cCustInfo::Tanto},
    {u"接客状況", &cCustInfo::CustmerSituation}, {u"登録日", &cCustInfo::SaveDay},
    {u"編集日", &cCustInfo::EditDay},           {u"成約日", &cCustInfo::ReachDay},
    {u"入居日", &cCustInfo::MoveDay},           {u"成約物件番号", &cCustInfo::SeiyakuSend},
    {u"最終帯送信日", &cCustInfo::ObiSend},     {u"最終メール送信日", &cCustInfo::MailSend},
    {u"最終原紙送信日", &cCustInfo::GenshiSend}, {u"最終地図送信日", &cCustInfo::MapSend},
    {u"最終図面送信日", &cCustInfo::ZumenSend}, {u"最終写真送信日", &cCustInfo::PictureSend},
    {u"最終間取送信日", &cCustInfo::LayOutSend}, {u"最終FAX送信日", &cCustInfo::FaxSend},
    {u"メモ", &cCustInfo::Memo},                {u"接客履歴", &cCustInfo::ServiceRecord},
};

struct HopeItem {
    const char16_t* label;
    QString cCustHope::*member;
    bool walk;  // the bus and walk item, left out while the walk mode is not 0
};

const HopeItem kHopeItems[] = {
    {u"種目", &cCustHope::SyuString, false},     {u"賃料", &cCustHope::Pay, false},
    {u"坪賃料", &cCustHope::TuboPay, false},     {u"間取", &cCustHope::Madori, false},
    {u"面積", &cCustHope::Menseki, false},       {u"沿線", &cCustHope::Train, false},
    {u"駅", &cCustHope::Station, false},         {u"バス", &cCustHope::Bus, true},
    {u"徒歩", &cCustHope::Walk, true},           {u"距離", &cCustHope::Distance, false},
    {u"築年月", &cCustHope::BuildYear, false},   {u"築年数", &cCustHope::Chikunensu, false},
    {u"区分", &cCustHope::Rank, false},          {u"タイプ", &cCustHope::HopeType, false},
    {u"階数", &cCustHope::Kaisu, false},         {u"郵便番号", &cCustHope::Post, false},
    {u"住所", &cCustHope::Address, false},       {u"小学校区", &cCustHope::Syougaku, false},
    {u"中学校区", &cCustHope::Chuugaku, false},  {u"特選", &cCustHope::TokusenString, false},
    {u"特色", &cCustHope::TokuString, false},    {u"評価点", &cCustHope::Evaluate, false},
};

} // namespace

fCustPrint::fCustPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fCustPrint"));
    setWindowTitle(QStringLiteral("顧客情報印字"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("ID_EXIT"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("VSPrinter1"));
    m_view->setReadOnly(true);
    layout->addWidget(close, 0, Qt::AlignLeft);
    layout->addWidget(m_view, 1);
}

void fCustPrint::DataReport_Open(cCustInfo& cItem, const CustHopeList& cHopeItem, const QString& strSoftMode,
                                 qint16 intWalkMode, QWidget* parent) {
    fCustPrint window(parent);
    window.m_hopeItems = cHopeItem;
    window.m_walkMode = intWalkMode;
    window.m_custItem = &cItem;
    window.m_softMode = strSoftMode;
    window.ApplyWindowPos();
    window.MakeReport();
    window.exec();
}

void fCustPrint::ApplyWindowPos() {
    if (m_custItem == nullptr)
        return;
    const WindowPlacement placement{m_custItem->WinLeft, m_custItem->WinTop, m_custItem->WinWidth,
                                    m_custItem->WinHeight, m_custItem->State};
    SysLib::ApplyWindowPlacement(this, placement, SysLib::PlacementRule::A, SysLib::PlacementKeep::All, kMinWidthPx,
                                 kMinHeightPx);
}

void fCustPrint::done(int result) {
    if (m_custItem != nullptr) {
        WindowPlacement placement{m_custItem->WinLeft, m_custItem->WinTop, m_custItem->WinWidth, m_custItem->WinHeight,
                                  m_custItem->State};
        SysLib::TakeWindowPlacement(this, placement, SysLib::PlacementRule::A, SysLib::PlacementKeep::All);
        m_custItem->WinLeft = placement.Left;
        m_custItem->WinTop = placement.Top;
        m_custItem->WinWidth = placement.Width;
        m_custItem->WinHeight = placement.Height;
        m_custItem->State = placement.State;
    }
    QDialog::done(result);
}

void fCustPrint::MakeReport() {
    QStringList lines;
    if (m_custItem != nullptr)
        for (const Item& item : kCustomerItems)
            lines << QString::fromUtf16(item.label) + QStringLiteral("：") + m_custItem->*item.member;
    if (!m_hopeItems.empty() && !m_hopeItems.front().HopeNo.isEmpty()) {
        for (const cCustHope& hope : m_hopeItems) {
            lines << QString() << QStringLiteral("第") + hope.HopeNo + QStringLiteral("希望");
            for (const HopeItem& item : kHopeItems)
                if (!item.walk || m_walkMode == 0)
                    lines << QString::fromUtf16(item.label) + QStringLiteral("：") + hope.*item.member;
        }
    }
    m_view->setPlainText(lines.join(u'\n'));
}

QString fCustPrint::sheetText() const { return m_view->toPlainText(); }
