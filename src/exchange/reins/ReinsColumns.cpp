#include "exchange/reins/ReinsColumns.h"

namespace ReinsColumns {

namespace {

// One entry of a set; key nullptr: the caption. A caption of nullptr is the line
// (kLine) or station (kStation) column, named by the settings.
struct Entry {
    const char16_t* caption;
    const char16_t* key;
    int widthPx;
};

const char16_t kLine[] = u"\x01line";
const char16_t kStation[] = u"\x01station";

const Entry kEast[] = {
    {u"No", nullptr, 30},           {u"物件番号", nullptr, 70},   {u"取込", nullptr, 30},
    {u"登録年月", nullptr, 60},     {u"タイプ", nullptr, 70},     {u"賃料", nullptr, 60},
    {u"面積㎡", nullptr, 50},       {u"沿線番号", nullptr, 60},   {u"駅番号", nullptr, 50},
    {u"住所1", nullptr, 260},       {u"住所2", nullptr, 60},      {u"交通状況", nullptr, 120},
    {u"バス", nullptr, 40},         {u"徒歩", nullptr, 40},       {u"間取", nullptr, 60},
    {u"築年月", u"和暦築年月", 70}, {u"取引態様", nullptr, 100},  {u"共益費_管理費", nullptr, 70},
    {u"業者名", nullptr, 200},      {u"業者電話番号", nullptr, 90}, {u"設備", nullptr, 250},
    {u"現況", nullptr, 60},         {u"引渡時期", nullptr, 60},   {u"引渡年月", nullptr, 70},
    {u"引渡旬", nullptr, 70},       {u"駐車場在否", nullptr, 70}, {u"階建", nullptr, 40},
    {u"階", nullptr, 40},           {u"向き", nullptr, 40},       {u"保証金(ヶ月)", u"保証金", 80},
    {u"保証金(万円)", nullptr, 80}, {u"礼金(ヶ月)", u"礼金", 70}, {u"礼金(万円)", nullptr, 70},
    {u"敷金(ヶ月)", u"敷金", 70},   {u"敷金(万円)", nullptr, 70}, {u"間取詳細", nullptr, 180},
    {u"メモ", nullptr, 200},        {u"駐車場料金", nullptr, 70}, {u"建物構造", nullptr, 120},
    {u"総戸数", nullptr, 70},       {u"距離", nullptr, 70},       {u"種別", nullptr, 70},
    {u"坪賃料", nullptr, 70},       {u"データ種類", nullptr, 70},
};

const Entry kKinki[] = {
    {u"No", nullptr, 30},           {u"物件番号", nullptr, 70},        {u"取込", nullptr, 30},
    {u"登録年月", nullptr, 100},    {u"タイプ", nullptr, 70},          {u"賃料", nullptr, 70},
    {u"面積㎡", nullptr, 70},       {kLine, nullptr, 130},             {kStation, nullptr, 100},
    {u"住所1", nullptr, 260},       {u"バス", nullptr, 60},            {u"徒歩", nullptr, 60},
    {u"間取", nullptr, 60},         {u"築年月", u"和暦築年月", 70},    {u"取引態様", nullptr, 100},
    {u"共益費_管理費", nullptr, 60}, {u"業者名", nullptr, 200},        {u"業者電話番号", nullptr, 90},
    {u"設備", nullptr, 200},        {u"現況", nullptr, 90},            {u"引渡時期", nullptr, 60},
    {u"引渡年月", nullptr, 60},     {u"引渡旬", nullptr, 60},          {u"駐車場在否", nullptr, 70},
    {u"階建", nullptr, 60},         {u"地下階層", nullptr, 60},        {u"階", nullptr, 50},
    {u"向き", nullptr, 50},         {u"礼金(万円)", u"礼金", 70},      {u"敷金(万円)", u"敷金", 70},
    {u"保証金(万円)", u"保証金", 80}, {u"敷引_償却(万円)", u"敷引_償却", 70}, {u"メモ", nullptr, 300},
    {u"総戸数", nullptr, 70},       {u"建物構造", nullptr, 120},       {u"距離", nullptr, 70},
    {u"坪賃料", nullptr, 70},       {u"種別", nullptr, 70},            {u"データ種類", nullptr, 80},
    {u"業者FAX", nullptr, 100},     {u"業者EMAIL", nullptr, 100},      {u"業者住所", nullptr, 100},
    {u"業者担当者", nullptr, 70},
};

const Entry kFriends[] = {
    {u"No", nullptr, 30},            {u"物件番号", nullptr, 70},           {u"取込", nullptr, 30},
    {u"タイプ", nullptr, 70},        {u"賃料", nullptr, 70},               {u"面積㎡", nullptr, 70},
    {kLine, nullptr, 130},           {kStation, nullptr, 100},             {u"住所1", nullptr, 180},
    {u"住所2", nullptr, 100},        {u"徒歩", nullptr, 60},               {u"最寄バス停名", nullptr, 120},
    {u"停歩(分)", nullptr, 60},      {u"間取", nullptr, 70},               {u"間取詳細", nullptr, 250},
    {u"築年月", u"和暦築年月", 60},  {u"取引態様", nullptr, 70},           {u"物件名", nullptr, 200},
    {u"業者名", nullptr, 200},       {u"業者電話番号", nullptr, 90},       {u"メモ", nullptr, 250},
    {u"設備", nullptr, 250},         {u"共益費_管理費", nullptr, 70},      {u"敷金(ヶ月)", u"敷金", 70},
    {u"敷金(万円)", nullptr, 70},    {u"敷引_償却(ヵ月)", u"敷引_償却", 70}, {u"敷引_償却(万円)", nullptr, 70},
    {u"保証金(ヶ月)", u"保証金", 80}, {u"保証金(万円)", nullptr, 80},       {u"引渡時期", nullptr, 60},
    {u"引渡年月", nullptr, 60},      {u"引渡旬", nullptr, 60},             {u"駐車場在否", nullptr, 70},
    {u"駐車場料金", nullptr, 70},    {u"階建", nullptr, 50},               {u"階", nullptr, 50},
    {u"号室", nullptr, 70},          {u"向き", nullptr, 50},               {u"建物構造", nullptr, 120},
    {u"保険加入義務", u"火災保険", 80}, {u"保険金額(円)", u"火災保険料", 80}, {u"客付(％)", nullptr, 60},
    {u"特記事項", nullptr, 200},     {u"総戸数", nullptr, 70},             {u"距離", nullptr, 70},
    {u"坪賃料", nullptr, 70},        {u"契約期間", nullptr, 70},           {u"種別", nullptr, 70},
    {u"小学校区", nullptr, 70},      {u"中学校区", nullptr, 70},           {u"データ種類", nullptr, 80},
    {u"礼金(ヶ月)", u"礼金", 70},    {u"礼金(万円)", nullptr, 70},         {u"バス停距離", nullptr, 60},
};

const Entry kNew[] = {
    {u"No", nullptr, 30},             {u"物件番号", nullptr, 100},          {u"取込", nullptr, 30},
    {u"タイプ", nullptr, 70},         {u"賃料", nullptr, 70},               {u"面積㎡", nullptr, 70},
    {kLine, nullptr, 130},            {kStation, nullptr, 100},             {u"住所1", nullptr, 180},
    {u"住所2", nullptr, 100},         {u"バス", nullptr, 60},               {u"徒歩", nullptr, 60},
    {u"間取", nullptr, 70},           {u"間取詳細", nullptr, 250},          {u"築年月", u"西暦築年月", 60},
    {u"建物構造", nullptr, 120},      {u"総戸数", nullptr, 70},             {u"取引態様", nullptr, 70},
    {u"物件名", nullptr, 200},        {u"業者名", nullptr, 200},            {u"業者TEL", nullptr, 90},
    {u"業者Email", nullptr, 200},     {u"業者メモ", nullptr, 250},          {u"共益費_管理費", nullptr, 70},
    {u"礼金(ヶ月)", u"礼金", 70},     {u"礼金(万円)", nullptr, 70},         {u"敷金(ヶ月)", u"敷金", 70},
    {u"敷金(万円)", nullptr, 70},     {u"敷引_償却(ヵ月)", u"敷引_償却", 70}, {u"敷引_償却(万円)", nullptr, 70},
    {u"保証金(ヶ月)", u"保証金", 80}, {u"保証金(万円)", nullptr, 80},       {u"現況", nullptr, 70},
    {u"引渡時期", nullptr, 60},       {u"引渡年月", nullptr, 60},           {u"引渡旬", nullptr, 60},
    {u"駐車場在否", nullptr, 70},     {u"駐車場料金", nullptr, 70},         {u"階建", nullptr, 50},
    {u"階", nullptr, 50},             {u"号室", nullptr, 70},               {u"向き", nullptr, 50},
    {u"保険加入義務", u"火災保険", 80}, {u"保険金額(円)", u"火災保険料", 80}, {u"更新", nullptr, 80},
    {u"更新料", nullptr, 80},         {u"特記事項", nullptr, 200},          {u"坪賃料", nullptr, 70},
    {u"種別", nullptr, 70},           {u"データ種類", nullptr, 80},         {u"敷引_償却(率)", nullptr, 70},
};

template <std::size_t N>
std::vector<Column> build(const Entry (&entries)[N], const QString& trainNm, const QString& stationNm) {
    std::vector<Column> out;
    out.reserve(N);
    for (const Entry& e : entries) {
        Column c;
        if (e.caption == kLine)
            c.caption = trainNm;
        else if (e.caption == kStation)
            c.caption = stationNm;
        else
            c.caption = QString::fromUtf16(e.caption);
        c.key = e.key ? QString::fromUtf16(e.key) : c.caption;
        c.widthPx = e.widthPx;
        out.push_back(std::move(c));
    }
    return out;
}

void hideKey(std::vector<Column>& cols, const QString& key) {
    const int i = keyIndex(cols, key);
    if (i >= 0)
        cols[std::size_t(i)].hidden = true;
}

} // namespace

std::vector<Column> columnSet(int reinsArea, const QString& trainNm, const QString& stationNm) {
    std::vector<Column> cols;
    if (reinsArea < 2) {
        cols = build(kEast, trainNm, stationNm);
    } else if (reinsArea == 2) {
        cols = build(kKinki, trainNm, stationNm);
        for (std::size_t i : {39u, 40u, 41u})
            cols[i].hidden = true;
    } else if (reinsArea == 3 || reinsArea == 4) {
        cols = build(kFriends, trainNm, stationNm);
        hideKey(cols, QStringLiteral("特記事項"));
        if (reinsArea == 4) {
            hideKey(cols, QStringLiteral("礼金"));
            hideKey(cols, QStringLiteral("礼金(万円)"));
        }
    } else if (reinsArea == 5) {
        cols = build(kNew, trainNm, stationNm);
    }
    return cols;
}

int columnCount(int reinsArea) {
    if (reinsArea < 2)
        return int(std::size(kEast));
    if (reinsArea == 2)
        return int(std::size(kKinki));
    if (reinsArea == 3 || reinsArea == 4)
        return int(std::size(kFriends));
    if (reinsArea == 5)
        return int(std::size(kNew));
    return 0;
}

int keyIndex(const std::vector<Column>& columns, const QString& key) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].key == key)
            return int(i);
    return -1;
}

} // namespace ReinsColumns
