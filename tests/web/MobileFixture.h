/*
 * Sets up and tears down the state that the mobile page code reads from globals, and gives tests
 * short ways to seed it. A test adds properties and lines, calls a phHtml function, then reads the
 * written page back from the temporary folder as decoded text or raw bytes. Lines go both into the
 * database and into ConfigSetting.Ensen, so the two stay in step. The settings, the run state and
 * the installed writers are shared by the process, so TearDown must undo them before the base
 * fixture ends.
 */
#pragma once
// The mobile site tests: the page-part fixture with the website settings at their file
// defaults, an office, category names, the five categories published, and helpers for
// properties, lines and the pages under Html\PhHtml\.

#include <QDir>
#include <QFile>

#include "WebFixture.h"
#include "core/config/EnsenItem.h"
#include "core/config/SysFile_homepage.h"
#include "platform/text/TextCodec.h"
#include "web/mobile/phHtml.h"

namespace WebTest {

class MobileFixture : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        // Loads the homepage defaults first; the assignments below then replace single values, and
        // a later load could overwrite them.
        SysFile::LoadHomepage();
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        ConfigSetting.Address = QStringLiteral("東京都渋谷区１－１");
        ConfigSetting.Tel = QStringLiteral("03-1234-5678");
        ConfigSetting.Fax = QStringLiteral("03-1234-5679");
        ConfigSetting.Email = QStringLiteral("info@example.jp");
        ConfigSetting.URL = QStringLiteral("http://example.jp/");
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("単身"), QStringLiteral("ファミリー")};
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所物件")};
        HpGeneralSetting.Visible = {true, true, true, true, true};
        QDir().mkpath(folder.path(QStringLiteral("Html/PhHtml")));
        Html::PhRun().Db = db;
        // Comes after the settings and the database handle, so the order texts are ready before a
        // test writes a list.
        phHtml::BuildOrderTexts();
    }
    void TearDown() override {
        // A derived fixture may have installed a writer that is its own member. The pointer is
        // cleared here, while that member still exists.
        phHtml::InstallPhSiteWriters(nullptr);
        Html::SetPhOutputCancel(false);
        phHtml::CloseRunState();
        // Replaces the shared handle with an empty one, so the run state does not hold on to this
        // test's database.
        Html::PhRun().Db = ldb::Database();
        ConfigSetting.Ensen.clear();
        WebFixture::TearDown();
    }

    // A published public residential single property at station 駅名 of line 沿線番号.
    void addAt(qint64 number, const QString& station, qint64 line, qint64 stationNo, const QVariantMap& more = {}) {
        QVariantMap c{{QStringLiteral("物件分類"), 0},  {QStringLiteral("種別"), 0},
                      {QStringLiteral("種目コード"), QStringLiteral("10")}, {QStringLiteral("HP公開"), true},
                      {QStringLiteral("公開オプション"), 0}, {QStringLiteral("駅名"), station},
                      {QStringLiteral("沿線番号"), line}, {QStringLiteral("駅番号"), stationNo},
                      {QStringLiteral("賃料"), 50000 + number}, {QStringLiteral("タイプ"), QStringLiteral("1K")},
                      {QStringLiteral("登録日"), QStringLiteral("26/05/01")}};
        // insert replaces an existing key, so a test's own column wins over the default. Without
        // that, property 7 has rent 50007.
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addLive(number, c);
    }
    // A line of the cache with its stations (numbers from 1), and their master rows.
    EnsenItem& addLine(qint32 no, const QString& name, const QStringList& stations, const QList<bool>& shown = {}) {
        EnsenItem line;
        line.No = no;
        line.Name = name;
        for (qsizetype i = 0; i < stations.size(); ++i) {
            EkiItem s;
            s.No = qint32(i + 1);
            s.Name = stations[i];
            // A short or empty list of flags leaves the remaining stations shown.
            s.HpVisible = i < shown.size() ? shown[i] : true;
            line.Stations << s;
            db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,HP表示,表示順位) VALUES (?,?,?,?,?)"),
                       {no, s.No, s.Name, s.HpVisible, qint32(i + 1)});
        }
        ConfigSetting.Ensen << line;
        // The reference points into the list, so use it before the next addLine, which may move
        // the elements.
        return ConfigSetting.Ensen.last();
    }

    QString pagePath(const QString& name) const { return folder.path(QStringLiteral("Html/PhHtml/") + name); }
    bool pageExists(const QString& name) const { return QFile::exists(pagePath(name)); }
    QByteArray pageBytes(const QString& name) const {
        QFile f(pagePath(name));
        // A page that cannot be opened reads as empty; pageExists tells a missing page from an
        // empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString page(const QString& name) const { return TextCodec::fromCp932(pageBytes(name)); }
    void putPage(const QString& name, const QByteArray& bytes) {
        QFile f(pagePath(name));
        // ASSERT_TRUE returns from the function on failure, which is why putPage returns void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// The text goes in unescaped, so a test passes it as it should stand in the page, such as &lt; for
// a bracket.
inline QString line(const QString& inner) { return QStringLiteral("    <div align=\"left\">") + inner + QStringLiteral("</div>"); }
inline QString anchor(const QString& target, const QString& text) {
    return line(QStringLiteral("<a href=\"") + target + QStringLiteral("\">") + text + QStringLiteral("</a>"));
}

} // namespace WebTest
