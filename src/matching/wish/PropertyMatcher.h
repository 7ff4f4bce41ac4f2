#pragma once
// The ordinary properties (T_取扱物件, 物件分類 0) read once into memory, and wishes tested
// against them with the meaning of their matching query (mMatchingHelper::BuildMatchingQuery):
// find() gives the property numbers the query finds, ascending, without asking the
// database again. For a run that tests many wishes (the customer matching list).
//
// A text condition is tested once per distinct text of its column (in a column of few
// texts, once for all the wishes of the run making the same test), and the code patterns
// of 特色/特選 ("#" and "1" places, then "*") as places of digits and "1"s.
// Each condition keeps the database's meaning: a Null fails a comparison (the query has
// no NOT, so a part that is unknown ends as one that is false), texts compare by
// ldb::TextCollation, LIKE by ldb::LikePattern, and the building age is read from the
// database with the builder's own expression (AgeMonthsExpression) when the rows are read.
// Settings (ConfigSetting.WalkMode, EvaluationFunction, the feature and specials lists)
// are read by find() as the builder reads them.
//
// Where the meaning cannot be decided here the database decides: load() gives nothing
// when a row holds a value of another type than its column's (a text in a number
// column), find() gives nothing for a wish whose LIKE pattern does not compile. The
// caller then runs the query. A wish the builder refuses (no condition, too long a
// text) is for the caller to leave out; find() does not show the builder's message.
//
//     std::optional<PropertyMatcher> props = PropertyMatcher::load(db);
//     std::optional<std::vector<qint64>> numbers = props->find(wish);   // const: any thread

#include <QString>
#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "matching/wish/cCustMatch.h"

namespace ldb {
class Database;
}

class PropertyMatcher {
public:
    // serve (when given) is called every 256 rows read.
    static std::optional<PropertyMatcher> load(ldb::Database& db, const std::function<void()>& serve = {});

    std::optional<std::vector<qint64>> find(const cCustMatch& wish) const;

    // Lets go of the rows a few thousand texts at a time (a large office's take tens of
    // milliseconds in all), serve (when given) called in between; finds nothing after.
    void clear(const std::function<void()>& serve = {});

    // A text column as the distinct texts it holds and, per row, the index of its text
    // (-1 where Null): a wish tests each distinct text once, however many rows hold it.
    struct TextColumn {
        std::vector<std::int32_t> id;
        std::vector<QString> values;
    };
    // The shape of a code text (特色コード, 特選コード) for the code patterns, which ask
    // for digits in the first places and a "1" in some of them: how many digits it starts
    // with (at most kCodePlaces + 1) and where its "1"s stand among the first kCodePlaces.
    static constexpr int kCodePlaces = 256;
    struct CodeShape {
        std::uint16_t digits = 0;
        std::bitset<kCodePlaces> ones;
    };
    struct CodeColumn : TextColumn {
        std::vector<CodeShape> shapes; // by distinct text
    };

    // The properties of one kind, column by column (a wish reads one column at a time
    // over the rows still in question); numbers NaN where the column is Null.
    struct Columns {
        std::vector<qint64> no;
        std::vector<double> rent, kyoeki, parking, tuboRent, area, evaluation, plan, floor, floorTo, ageMonths;
        // The rent a wish compares, worked out once per row: rent, plus 共益費 (1), plus the
        // parking fee (2), each added where it is over -1 (rentWith[1 | 2] both).
        std::array<std::vector<double>, 4> rentWith;
        std::array<std::vector<double>, 3> line, station, bus, walk, distance;
        TextColumn types, built, type, rank, address, school1, school2;
        CodeColumn features, specials;
    };

    // What a text test gave for each distinct text of a column (0 not tested yet, 1
    // fails, 2 passes), kept for the later wishes making the same test (key: the test
    // and its value), for columns of at most kSharedTexts distinct texts. Any thread;
    // a test gives the same for a text every time, so two threads that make it at once
    // store the same.
    static constexpr std::size_t kSharedTexts = 16384;
    class TextMemos {
    public:
        std::atomic<signed char>* of(const TextColumn& col, const QString& key);

    private:
        std::mutex m_lock;
        std::map<std::pair<const TextColumn*, QString>, std::unique_ptr<std::atomic<signed char>[]>> m_memos;
    };

private:
    std::map<qint64, Columns> m_byKind; // by 種別, each by 物件番号 (nodes: the columns stay where they are)
    std::shared_ptr<TextMemos> m_memos = std::make_shared<TextMemos>();
};
