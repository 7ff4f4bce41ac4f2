#pragma once
// The columns of the data maintenance window's three lists (properties VSFlexGrid1,
// customers VSFlexGrid2, agents VSFlexGrid3) and the one table-driven conversion of a
// stored value into its cell text. Column 0 is the ordinal, column 1 (key 選択) the
// mark; every other column has a key, the field it shows unless the table names
// another (物件公開 shows 公開オプション; the line and station columns, keyed by the
// office's words or "沿線"/"駅名" while those are empty, show 沿線 and 駅名).

#include <QString>
#include <QStringList>
#include <vector>

namespace MaintListGrids {

enum class Rule { Text, Amount, Count, Date, Class, PublishOption, WebFlag, CustKind, AgentRoles, Empty };

struct Column {
    QString caption;  // at build time (kind captions are set again before each fill)
    QString key;
    QString field;    // the query field the cells show; empty for none
    int width = 900;
    int align = -1;   // build alignment, -1 none
    Rule rule = Rule::Text;
    bool centreHeader = false;  // header centre at the fill
    bool centreCells = false;   // cells centre at the fill
    bool rightCells = false;    // cells right at the fill
    bool keyColour = false;   // identifier cells red 255, green 128, blue 128
};

// 1 properties, 2 customers, 3 agents: the columns from 1 (選択) on. kind: the
// property kind (0 to 2; another value none) for the kind captions.
std::vector<Column> Columns(int list, int kind);

// The property kind's captions of the kind-dependent keys (共益費_管理費, 敷引_償却,
// 敷引_償却単位, 建物構造, 号室).
QString KindCaption(const QString& key, int kind);

// The cell text of a stored value by rule (Null reads as the empty text). A class,
// customer kind or agent role that is no whole number raises (type mismatch).
QString CellText(Rule rule, const QString& value);

QString GetBunruiName(int bunrui);
QString GetKokaiOptionName(int option);
QString GetHPKokaiName(bool published);
QString GetGyosyaSyubetuName(int roles);
QString GetCustSyubetuName(int kind);

// The field list of the property list query: the fixed fields, then every sort column
// of sortParts that does not occur anywhere in the text so far (substring test).
QString GetBukkenSelectParts(const QString& sortParts);

// The 駅番号 of the station at the display positions of a line and its station in the
// master cache (ConfigSetting.Ensen); -1 when either position has no entry.
int GetConvStationNo(int linePosition, int stationPosition);

} // namespace MaintListGrids
