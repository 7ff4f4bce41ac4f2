// Save followed by load gives back every field (apart from the documented
// exceptions), checked generically over tables of every field of the records.

#include "HpFields.h"
#include "Support.h"

#include "platform/registry/RegistryStore.h"

#include <array>
#include <cstring>
#include <new>
#include <set>

namespace {

// Every byte of a default-built record that is not padding belongs to a field of the
// table: a field missing from the table makes the table incomplete.
template <class Record>
void expectTableCovers(const std::vector<FieldOf<Record>>& fields) {
    alignas(Record) unsigned char buffer[sizeof(Record)];
    // The fill has to come before the construction: a byte that no member initialises keeps 0xFF
    // and can be told from a field.
    std::memset(buffer, 0xFF, sizeof buffer);
    Record* r = new (buffer) Record; // default-initialised: padding keeps its bytes
    std::vector<bool> covered(sizeof(Record), false);
    for (const auto& f : fields) {
        std::visit(
            [&](auto* p) {
                // The distance from the start of the buffer gives the field's place: a 4-byte
                // field at offset 8 marks bytes 8 to 11.
                const auto at = reinterpret_cast<unsigned char*>(p) - buffer;
                for (std::size_t i = 0; i < sizeof(*p); ++i) {
                    // Fires when two table entries point at the same bytes, for instance when one
                    // getter was copied and not changed.
                    EXPECT_FALSE(covered[at + i]) << f.name << " overlaps another field";
                    covered[at + i] = true;
                }
            },
            f.get(*r));
    }
    for (std::size_t i = 0; i < sizeof(Record); ++i)
        EXPECT_TRUE(covered[i] || buffer[i] == 0xFF) << "byte " << i << " belongs to no field of the table";
    // An object built by placement new is not destroyed by leaving the scope, and its strings
    // would leak without this call.
    r->~Record();
}

// A value for field number i, different from every other field's and from the defaults.
template <class Record>
void fill(Record& r, const std::vector<FieldOf<Record>>& fields, int seed) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int n = seed + int(i);
        const QString name = QString::fromLatin1(fields[i].name);
        std::visit(
            [&](auto* p) {
                using T = std::remove_pointer_t<decltype(p)>;
                if constexpr (std::is_same_v<T, QString>) {
                    // These fields are text in the record but are read as numbers, so 14px would
                    // come back as 14. They get plain numbers, odd n positive and even n negative.
                    if (name.endsWith(QLatin1String("FontSize")) || name == QLatin1String("PhDescriptionPageMake"))
                        *p = QString::number(n % 2 ? n : -n);
                    else
                        *p = U(u"値") + QString::number(n) + U(u"ｶﾅ\"引用\"");
                } else if constexpr (std::is_same_v<T, bool>) {
                    *p = true;
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    *p = n % 3 ? 100000 + n : -100000 - n;
                } else {
                    *p = std::int16_t(n % 3 ? 100 + n : -100 - n);
                }
            },
            fields[i].get(r));
    }
}

template <class Record>
void copyField(const FieldOf<Record>& f, Record& to, Record& from) {
    // The getter yields a variant of pointers; taking the same pointer type from both records
    // would throw if their types ever differed.
    std::visit([&](auto* dst) { *dst = *std::get<decltype(dst)>(f.get(from)); }, f.get(to));
}

template <class Record>
void expectSameFields(const std::vector<FieldOf<Record>>& fields, Record& actual, Record& expected,
                      const QString& where) {
    for (const auto& f : fields) {
        std::visit(
            [&](auto* a) {
                auto* e = std::get<decltype(a)>(f.get(expected));
                EXPECT_EQ(*a, *e) << where.toStdString() << " field " << f.name;
            },
            f.get(actual));
    }
    // The loop names the field that differs; this line also puts the record's own comparison to
    // the test.
    EXPECT_TRUE(actual == expected) << where.toStdString();
}

// Page fields that no key carries or that a section does not save.
bool pageFieldSaved(const QString& name, int element, int kind) {
    static const std::set<QString> noKey = {
        "Request.Address", "Request.Target",  "TouList.bc",         "TouList.bg",
        "TouList.UpdateColor", "TouList.NextUpdateColor", "TouList.Title", "TouList.Width",
        "TouDetail.bc",        "TouDetail.bg",            "TouDetail.UpdateColor", "TouDetail.NextUpdateColor",
        "TouDetail.Title",     "TouDetail.Width",         "TouDetail.BorderWidth", "TouDetail.BorderColor"};
    if (noKey.count(name))
        return false;
    static const char* const prefixes[3] = {"k_", "z_", "p_"};
    // The position of a prefix equals the kind: z_ is 1, so z_TouTitle is saved for Jigyo, element
    // 0, and nowhere else.
    for (int k = 0; k < 3; ++k) {
        if (name.startsWith(QLatin1String(prefixes[k])))
            return element == 0 && k == kind;
    }
    return true;
}

// The order must match kSections and the prefixes above, since one index k serves all three. The
// pointers lead to the live global records.
std::array<std::array<HpPageSetting, 2>*, 3> pageArrays() {
    return {&HpKyojyu, &HpJigyo, &HpChusya};
}
const char16_t* const kSections[3] = {u"Kyojyu", u"Jigyo", u"Chusya"};

} // namespace

// Guards the round trip below, which would silently pass over a field that the tables do not list.
TEST(HpFieldTables, CoverEveryFieldOfTheRecords) {
    expectTableCovers(pageFields());
    expectTableCovers(generalFields());
}

TEST_F(HpTest, SaveThenLoadGivesBackEveryField) {
    // Defaults of each page section, read from a missing file.
    std::array<std::array<HpPageSetting, 2>, 3> defaults{};
    // Read before anything is saved, since these values are later expected in the fields that a
    // save leaves out.
    for (int e = 0; e < 2; ++e)
        for (int k = 0; k < 3; ++k)
            SysFile::LoadPageSetting(SysFile::HomepageFileName(), defaults[k][e],
                                     U(kSections[k]) + (e ? U(u"-kaiin") : QString()));
    HpGeneralSettingType generalDefaults;
    SysFile::LoadHomepage();
    generalDefaults = HpGeneralSetting;

    fill(HpGeneralSetting, generalFields(), 1);
    for (int e = 0; e < 2; ++e)
        for (int k = 0; k < 3; ++k)
            fill((*pageArrays()[k])[e], pageFields(), 1000 * (1 + k + 3 * e));
    // Copies are taken here because resetRecords wipes the globals before the load.
    const HpGeneralSettingType savedGeneral = HpGeneralSetting;
    const auto savedKyojyu = HpKyojyu, savedJigyo = HpJigyo, savedChusya = HpChusya;

    SysFile::SaveHomepage();
    resetRecords();
    SysFile::LoadHomepage();

    HpGeneralSettingType expected = savedGeneral;
    for (const auto& f : generalFields()) {
        const QString name = QString::fromLatin1(f.name);
        // Both are loaded but not written by a save, so they come back with their defaults.
        if (name == "Syousai" || name == "ZipUpload")
            copyField(f, expected, generalDefaults);
    }
    // The load sets 1 whatever the file says.
    expected.PerlPath = 1;
    expectSameFields(generalFields(), HpGeneralSetting, expected, "HomePage");

    const std::array<std::array<HpPageSetting, 2>, 3> saved = {savedKyojyu, savedJigyo, savedChusya};
    for (int e = 0; e < 2; ++e) {
        for (int k = 0; k < 3; ++k) {
            HpPageSetting want = saved[k][e];
            for (const auto& f : pageFields())
                if (!pageFieldSaved(QString::fromLatin1(f.name), e, k))
                    copyField(f, want, defaults[k][e]);
            expectSameFields(pageFields(), (*pageArrays()[k])[e], want,
                             U(kSections[k]) + (e ? U(u"-kaiin") : QString()));
        }
    }
}

TEST_F(HpTest, SaveWritesTheDocumentedNumberOfKeysPerSection) {
    // Empty PassWord and ChangePage entries get no key, so these six must be filled for the count
    // of 131 to hold.
    fill(HpGeneralSetting, generalFields(), 1); // PassWord and every ChangePage set
    SysFile::SaveHomepage();
    const QString f = file();
    // The order counts too: HomePage is written last although it is the first to be loaded.
    EXPECT_EQ(IniFile::sectionNames(f),
              QStringList({"HPColor", "HPColor-kaiin", "Kyojyu", "Jigyo", "Chusya", "Kyojyu-kaiin", "Jigyo-kaiin",
                           "Chusya-kaiin", "HomePage"}));
    EXPECT_EQ(IniFile::sectionEntries(f, u"HPColor").size(), 10);
    EXPECT_EQ(IniFile::sectionEntries(f, u"HPColor-kaiin").size(), 10);
    for (const char16_t* s : kSections) {
        EXPECT_EQ(IniFile::sectionEntries(f, s).size(), 177) << QString::fromUtf16(s).toStdString();
        // The -kaiin sections have 14 keys fewer, as the prefixed building fields are saved for
        // element 0 only.
        EXPECT_EQ(IniFile::sectionEntries(f, QString::fromUtf16(s) + "-kaiin").size(), 163);
    }
    EXPECT_EQ(IniFile::sectionEntries(f, u"HomePage").size(), 131);
}

TEST_F(HpTest, MissingFileThenSaveWritesLoadDefaultsWithoutPasswordOrPageCopies) {
    // Loading first puts the defaults into the records, so the save writes them out as explicit
    // keys.
    SysFile::LoadHomepage();
    SysFile::SaveHomepage();
    EXPECT_EQ(get("HomePage", "PerlPath"), QString("1"));
    EXPECT_FALSE(get("HomePage", "PassWord"));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(get("HomePage", QStringLiteral("ChangePage%1").arg(i)));
    EXPECT_EQ(get("Chusya", "p_IchiranLinkTitleTou"), U(u"駐車場物件一覧へ"));
    EXPECT_EQ(get("HPColor-kaiin", "IchiranSingle"), QString("FFFFFF"));
    const HpGeneralSettingType before = HpGeneralSetting;
    const auto kyojyu = HpKyojyu;
    resetRecords();
    SysFile::LoadHomepage();
    // The same defaults, now read from written keys, must give equal records, so saving an
    // untouched setup changes nothing.
    EXPECT_TRUE(HpGeneralSetting == before);
    EXPECT_TRUE(HpKyojyu == kyojyu);
}
