/*
 * Checks the XML job-file writer from two sides: the raw CP932 bytes it produces, and the tree
 * that a QXmlStreamReader gets back from them. A document is built in a fixed order, the root
 * first, then a record element, then its child values, and is fetched with CreateXMLDoc or
 * toBytes. The helper parse flattens it into records for comparison. The helper errorOf reduces a
 * thrown VbError to its number, so a broken order or a bad value is tested as a plain integer.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"
#include "ui/grid/cXMLCreator.h"

namespace {

// Gives 0 when f returns normally. An exception of another type is not caught here and fails the
// test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

// The records of a job file: per record its name and its (name, text) values.
struct Parsed {
    QString root;
    QList<std::pair<QString, QList<std::pair<QString, QString>>>> records;
    QString error;
};

// The bytes are decoded first, so the reader works on text and does not have to know the encoding
// named in the declaration.
Parsed parse(const QByteArray& bytes) {
    Parsed p;
    QXmlStreamReader r(TextCodec::fromCp932(bytes));
    int depth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (depth == 1) {
                p.root = r.name().toString();
            } else if (depth == 2) {
                p.records.append({r.name().toString(), {}});
            } else {
                // The name is copied before readElementText, which moves the reader on to the
                // matching end element. That end therefore never reaches the branch below, and
                // depth is lowered here instead: Mail is 2, Subject makes it 3, and back at 2 the
                // next sibling counts as 3 again.
                const QString name = r.name().toString();
                p.records.last().second.append({name, r.readElementText()});
                --depth;
            }
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    // A syntax error also makes atEnd true, so the loop ends and the error has to be picked up
    // afterwards.
    if (r.hasError())
        p.error = r.errorString();
    return p;
}

} // namespace

TEST(XMLCreator, JobFileIsShiftJisWithEscapedValuesAndNoU0016) {
    TempAppFolder folder;
    cXMLCreator x;
    x.CreateRoot(QStringLiteral("SendList"));
    x.CreateElement(QStringLiteral("Mail"));
    const QString value = QStringLiteral("A&B <b>\x16賃料 \"x\", C:\\y ～①\x16");
    x.CreateChildElement(QStringLiteral("Subject"), value);
    x.CreateChildElement(QStringLiteral("Empty"), QString());
    x.CreateChildElement(QStringLiteral("Count"), 12);
    x.CreateChildElement(QStringLiteral("Flag"), true);
    x.CreateElement(QStringLiteral("Mail"));
    x.CreateChildElement(QStringLiteral("宛先"), QStringLiteral("山田 太郎"));
    const QString file = folder.path(QStringLiteral("job.xml"));
    x.CreateXMLDoc(AppFolder() + QStringLiteral("job.xml"));
    x.AllNothing();

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\r\n<SendList><Mail><Subject>"));
    EXPECT_TRUE(bytes.contains(TextCodec::toCp932(u"賃料")));
    EXPECT_TRUE(bytes.contains("A&amp;B &lt;b&gt;"));
    EXPECT_FALSE(bytes.contains('\x16'));
    // Records follow one another without a line break; the one after the XML declaration is
    // checked above.
    EXPECT_FALSE(bytes.contains('\n' + QByteArray("<Mail>")));
    bool ok = false;
    TextCodec::fromCp932(bytes, &ok);
    EXPECT_TRUE(ok);

    const Parsed p = parse(bytes);
    EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    EXPECT_EQ(p.root, QStringLiteral("SendList"));
    ASSERT_EQ(p.records.size(), 2);
    EXPECT_EQ(p.records[0].first, QStringLiteral("Mail"));
    const auto& v = p.records[0].second;
    ASSERT_EQ(v.size(), 4);
    EXPECT_EQ(v[0].second, QString(value).remove(QChar(0x16)));
    // QString compares null and empty as equal, so the null value passed in matches the empty text
    // read back.
    EXPECT_EQ(v[1], std::make_pair(QStringLiteral("Empty"), QString()));
    EXPECT_EQ(v[2].second, QStringLiteral("12"));
    EXPECT_EQ(v[3].second, QStringLiteral("True"));
    ASSERT_EQ(p.records[1].second.size(), 1);
    EXPECT_EQ(p.records[1].second[0], std::make_pair(QStringLiteral("宛先"), QStringLiteral("山田 太郎")));
}

TEST(XMLCreator, UnholdableCharactersBecomeReferencesAndForbiddenControlsGo) {
    cXMLCreator x;
    x.CreateRoot(QStringLiteral("r"));
    x.CreateElement(QStringLiteral("e"));
    // U+00E9 and U+1F600 have no CP932 form; U+0001 and U+FFFF are not XML characters.
    const QString value = QStringLiteral("caf\u00e9 \U0001F600\u0001\uFFFF\tend");
    x.CreateChildElement(QStringLiteral("v"), value);
    const QByteArray bytes = x.toBytes();
    // U+00E9 is 233 and U+1F600 is 128512. The second is a surrogate pair in the QString, yet it
    // must become one reference, not two.
    EXPECT_TRUE(bytes.contains("caf&#233; &#128512;"));
    const Parsed p = parse(bytes);
    EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    ASSERT_EQ(p.records.size(), 1);
    EXPECT_EQ(p.records[0].second[0].second, QStringLiteral("caf\u00e9 \U0001F600\tend"));
}

TEST(XMLCreator, FailuresReachTheWriter) {
    cXMLCreator x;
    EXPECT_EQ(errorOf([&] { x.CreateElement(QStringLiteral("e")); }), 91);
    EXPECT_EQ(errorOf([&] { x.CreateRoot(QStringLiteral("bad name")); }), 5);
    // This succeeds after the refused name, so a failed CreateRoot leaves no root behind.
    x.CreateRoot(QStringLiteral("r"));
    EXPECT_EQ(errorOf([&] { x.CreateRoot(QStringLiteral("r2")); }), 5);
    EXPECT_EQ(errorOf([&] { x.CreateChildElement(QStringLiteral("v"), 1); }), 91);
    x.CreateElement(QStringLiteral("e"));
    EXPECT_EQ(errorOf([&] { x.CreateChildElement(QStringLiteral("v"), QVariant()); }), 94);
    EXPECT_EQ(errorOf([&] { x.CreateChildElement(QStringLiteral("1v"), 1); }), 5);
    // Just the fact of a failure is checked, not its number.
    EXPECT_EQ(errorOf([&] { x.CreateXMLDoc(QStringLiteral("/nonexistent-folder/x.xml")); }) != 0, true);
    x.AllNothing();
    // After AllNothing the object cannot begin a new document: even a valid root gives 91.
    EXPECT_EQ(errorOf([&] { x.CreateRoot(QStringLiteral("r")); }), 91);
}
