// The slideshow manager's output: the slide XML, the preview page, the player check,
// and the slide picture renderer.
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "platform/image/PictureFile.h"
#include "platform/image/PictureOps.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/HtmlEscape.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "web/flash/cHpFlashManager.h"

namespace {

// Turns a system text path with backslashes into a path of this machine. The shared helpers below
// take system texts, so an already native path such as WorkSwfPath() must not go through them.
QString native(const QString& systemPath) { return AppEnv::nativePath(systemPath); }
bool isFile(const QString& systemPath) { return !systemPath.isEmpty() && QFileInfo(native(systemPath)).isFile(); }

// Gives the value of the first sub item with this name, or an empty text when there is none, so
// callers can't tell a missing line from an empty one.
QString subText(cGroupItem& item, const QString& name) {
    for (const auto& s : item.SubItems())
        if (s->Name() == name)
            return s->Value().toString();
    return {};
}
// Changes only sub items that are already there. An unknown name is ignored without a message, so
// CreateInformations has to run on the entry before this.
void setSub(cGroupItem& item, const QString& name, const QString& value) {
    for (const auto& s : item.SubItems())
        if (s->Name() == name)
            s->setValue(value);
}

// The extension of a picture path with its dot ("" when none).
QString extensionOf(const QString& path) {
    // The dot counts only when it stands after the last separator of either kind: "a.b\pic" gives
    // an empty text, "a.b\pic.jpg" gives ".jpg". Without a dot the index is -1 and the comparison
    // fails too.
    const int dot = path.lastIndexOf(u'.');
    return dot > path.lastIndexOf(u'\\') && dot > path.lastIndexOf(u'/') ? path.mid(dot) : QString();
}

// Position 3 with ".jpg" gives "img003_" plus twelve digits of the current time plus ".jpg". The
// clock is read on each call, so the name is made once, kept as the entry's Tag and read back from
// there by WriteXML and OutputList; making it again could give a different name.
QString outputTag(int position, const QString& extension) {
    return QStringLiteral("img") + QStringLiteral("%1").arg(position, 3, 10, QChar(u'0')) + u'_'
           + Clock::now().toString(QStringLiteral("yyMMddHHmmss")) + extension;
}

const QStringList kPlaceholders{QStringLiteral("nowprinting.jpg"), QStringLiteral("member.jpg"), QStringLiteral("business.jpg"),
                                QStringLiteral("sold.jpg"), QStringLiteral("stop.jpg")};

} // namespace

// Rebuilds m_output from nothing in two passes: five placeholder entries first, then the shown
// slides are laid over them or appended. WriteXML and OutputList read the result, so this has to
// run before either of them and again after the slides change.
bool cHpFlashManager::MakeXMLList() {
    cGroupItems& slides = m_thumbs.GroupItems();
    slides.Replace(true);
    slides.Relocate(true);
    m_output = cItemStruct();
    cGroupItems& out = m_output.GroupItems();
    out.setBaseOrder(1);
    // The output has at least five entries. A position no slide reaches keeps the nowprinting
    // picture, the null text in its three lines and no link set here.
    for (int p = 1; p <= 5; ++p) {
        const auto e = out.Add(QString::number(p), QString());
        e->setValue(m_outIconsPath + QStringLiteral("nowprinting.jpg"));
        e->setTag(outputTag(p, QStringLiteral(".jpg")));
        CreateInformations(*e);
        for (const char* name : {"disp1", "disp2", "disp3"})
            setSub(*e, QString::fromLatin1(name), DispNullString);
    }
    QList<cGroupItems::Entry> shown;
    // Only Action 0 to 3 is shown: unchanged, order changed, added or replaced, or both of the
    // latter. A slide with 4 or more is left out although it is still in ThumbList.
    for (const auto& s : slides)
        if (s->Action() >= 0 && s->Action() <= 3)
            shown.append(s);
    const int n = int(shown.size());
    const int m = qMax(n, 5);
    for (int p = 1; p <= m; ++p) {
        // Turns the list so that the first slide lands on position 3. With 7 slides, positions 1
        // to 7 take indexes 5, 6, 0, 1, 2, 3, 4. With 2 slides m is 5, positions 3 and 4 take
        // indexes 0 and 1, and positions 1, 2 and 5 get indexes 3, 4 and 2, which are skipped.
        // Adding m before the second % is needed because p - 3 is negative for the first two
        // positions and % keeps the sign.
        const int i = ((p - 3) % m + m) % m;
        if (i >= n)
            continue;  // a placeholder stays as made
        cGroupItem& slide = *shown[i];
        // Positions up to 5 reuse the placeholder made above; later ones exist only with more than
        // five slides, where every index is below n, so no gap can arise.
        const auto e = p <= 5 ? out.Item(p) : out.Add(QString::number(p), QString());
        e->setName(slide.Name());
        e->setValue(slide.Value());
        e->setTag(outputTag(p, extensionOf(slide.Value().toString())));
        CreateInformations(*e);
        CreateInformations(slide);
        // A line that is blank after trimming becomes DispNullString, and that fallback passes
        // through AdjustString like a real text. For disp2 and disp3 the widening comes last, so
        // AdjustString works on the text before it is widened.
        const auto line = [&](const QString& name) {
            const QString t = subText(slide, name).trimmed();
            return AdjustString(t.isEmpty() ? DispNullString : t);
        };
        setSub(*e, QStringLiteral("disp1"), line(QStringLiteral("disp1")));
        setSub(*e, QStringLiteral("disp2"), TextConvert::toWide(line(QStringLiteral("disp2"))));
        setSub(*e, QStringLiteral("disp3"), TextConvert::toWide(line(QStringLiteral("disp3"))));
        setSub(*e, QStringLiteral("link"), subText(slide, QStringLiteral("link")).trimmed());
    }
    return true;
}

// Pairs each picture's source path with its file name in the output. WriteXML empties the picture
// folder of everything but five fixed names, so a caller must copy these pictures after WriteXML,
// not before. The const_cast only reaches GroupItems() from a const method; the entries are just
// read.
QList<cHpFlashManager::OutputItem> cHpFlashManager::OutputList() const {
    QList<OutputItem> items;
    for (const auto& e : const_cast<cItemStruct&>(m_output).GroupItems())
        items.append({e->Value().toString(), e->Tag()});
    return items;
}

// Builds the whole document in memory first, then checks the folders, writes the XML and only then
// clears the pictures. A missing folder or a failed write therefore throws while the old pictures
// are still there.
void cHpFlashManager::WriteXML(bool preview) {
    cGroupItems& out = m_output.GroupItems();
    // Addresses in the XML are relative and use '/', unlike the system paths. They are the same
    // for preview and output, as MakePreview builds the player's address from the same base.
    const QString base = AddSlash(SwfDirectoryPath(u'/'));
    const QString images = base + QStringLiteral("images/");
    QDomDocument doc;
    // The line breaks go in as LF text nodes and become CR LF in the saved text (the DOM
    // writes a CR as a character reference); no slide text holds a line break.
    const QString crlf = QStringLiteral("\n");
    QDomElement root = doc.createElement(QStringLiteral("Slides"));
    doc.appendChild(root);
    root.setAttribute(QStringLiteral("bgURL"), base + m_swfName + QStringLiteral("_bg.jpg"));
    // An empty text adds no text node, so the element is written empty. Other texts go in raw,
    // because the DOM escapes characters such as & and < when saving.
    const auto element = [&doc](QDomElement& parent, const QString& name, const QString& text) {
        QDomElement e = doc.createElement(name);
        if (!text.isEmpty())
            e.appendChild(doc.createTextNode(text));
        parent.appendChild(e);
    };
    const auto lineBreak = [&doc, &crlf](QDomElement& parent) { parent.appendChild(doc.createTextNode(crlf)); };
    for (const auto& e : out) {
        lineBreak(root);
        QDomElement slide = doc.createElement(QStringLiteral("slideNode"));
        root.appendChild(slide);
        lineBreak(slide);
        QDomElement imagesNode = doc.createElement(QStringLiteral("IMAGES"));
        slide.appendChild(imagesNode);
        lineBreak(imagesNode);
        element(imagesNode, QStringLiteral("imageL"), images + e->Tag());
        lineBreak(imagesNode);
        // The preview writes "#" for each slide, so a click there does not follow the slide's real
        // link.
        element(imagesNode, QStringLiteral("LINK"), preview ? QStringLiteral("#") : subText(*e, QStringLiteral("link")).trimmed());
        lineBreak(imagesNode);
        lineBreak(slide);
        // The player's names map to the slide's lines in a fixed way: EKI takes disp1, CHINRYO
        // takes disp2 and MADORI takes disp3.
        QDomElement txt = doc.createElement(QStringLiteral("TXT"));
        slide.appendChild(txt);
        lineBreak(txt);
        element(txt, QStringLiteral("EKI"), subText(*e, QStringLiteral("disp1")).trimmed());
        lineBreak(txt);
        element(txt, QStringLiteral("CHINRYO"), subText(*e, QStringLiteral("disp2")).trimmed());
        lineBreak(txt);
        element(txt, QStringLiteral("MADORI"), subText(*e, QStringLiteral("disp3")).trimmed());
        lineBreak(txt);
        lineBreak(slide);
        lineBreak(root);
    }
    // Without a player set (or a work folder) there is no folder to write: never the
    // current folder, whose files the clean-up below would delete.
    if (preview ? PreviewRoot().isEmpty() || m_xmlName.isEmpty() : m_outSwfPath.isEmpty() || m_outImagesPath.isEmpty())
        throw VbError(76, QStringLiteral("パスが見つかりません。"), QStringLiteral("cHpFlashManager.WriteXML"));
    const QString folder = preview ? WorkSwfPath() + u'/' : native(m_outSwfPath);
    const QString pictures = preview ? WorkImagesPath() + u'/' : native(m_outImagesPath);
    QDir().mkpath(folder);
    // Indent -1 keeps the DOM from adding white space of its own, so the only line feeds are the
    // text nodes placed above, and each becomes one CR LF.
    SafeFile::write(folder + m_xmlName + QStringLiteral(".xml"), doc.toByteArray(-1).replace("\n", "\r\n"), QStringLiteral("cHpFlashManager.WriteXML"));
    QDir dir(pictures);
    if (!dir.exists()) {
        QDir().mkpath(pictures);
        return;
    }
    static const QStringList kept{QStringLiteral("img001.jpg"), QStringLiteral("img002.jpg"), QStringLiteral("img003.jpg"),
                                  QStringLiteral("img004.jpg"), QStringLiteral("img005.jpg")};
    // Hidden and system files are listed as well, so none stays behind; subfolders are not
    // touched. Names from outputTag carry a time after the number and never match the kept five,
    // so pictures of an earlier run are removed.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (kept.contains(name.toLower()))
            continue;
        QFile file(dir.filePath(name));
        // Windows refuses to delete a read-only file, so the write permission is added first. Its
        // result is not looked at; a failure shows up in remove() below.
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
        // A picture that cannot be deleted is reported; the files after it stay.
        if (!file.remove())
            throw VbError(75, VbError::describe(75) + QStringLiteral(" ") + file.fileName(),
                          QStringLiteral("cHpFlashManager.WriteXML"));
    }
}

// The position file is required in every case. The player and the placeholders are checked only
// when their folder has been derived from it.
bool cHpFlashManager::PresetExists() const {
    if (m_posPath.isEmpty() || !isFile(m_posPath))
        return false;
    if (!m_outSwfPath.isEmpty() && !isFile(m_outSwfPath + m_swfName + QStringLiteral(".swf")))
        return false;
    if (!m_outIconsPath.isEmpty())
        for (const QString& name : kPlaceholders)
            if (!isFile(m_outIconsPath + name))
                return false;
    return true;
}

// Writes the page at the preview root and puts the player and background in the folder below it.
// The slide XML is not made here; it comes from WriteXML(true), which uses the same folder.
void cHpFlashManager::MakePreview() {
    const QString player = AddSlash(SwfDirectoryPath(u'/')) + m_swfName + QStringLiteral(".swf");
    const QString w = QString::number(m_previewWidth);
    const QString h = QString::number(m_previewHeight);
    const QString movie = HtmlEscape::HtmlAttr(player);
    const QStringList params{
        QStringLiteral("<param name=\"quality\" value=\"high\" />"),
        QStringLiteral("<param name=\"bgcolor\" value=\"#ffffff\" />"),
        QStringLiteral("<param name=\"play\" value=\"true\" />"),
        QStringLiteral("<param name=\"loop\" value=\"true\" />"),
        QStringLiteral("<param name=\"wmode\" value=\"window\" />"),
        QStringLiteral("<param name=\"scale\" value=\"showall\" />"),
        QStringLiteral("<param name=\"menu\" value=\"true\" />"),
        QStringLiteral("<param name=\"devicefont\" value=\"false\" />"),
        QStringLiteral("<param name=\"salign\" value=\"\" />"),
        QStringLiteral("<param name=\"allowScriptAccess\" value=\"sameDomain\" />")};
    const QString movieParam = QStringLiteral("<param name=\"movie\" value=\"") + movie + QStringLiteral("\" />");
    QStringList lines{
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"),
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\">"),
        QString(),
        QStringLiteral("<head>"),
        QStringLiteral("<title>tp_appli preview ") + HtmlEscape::HtmlText(m_previewType) + QStringLiteral("</title>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"),
        QStringLiteral("<style type=\"text/css\" media=\"screen\">"),
        QStringLiteral("html, body { height:100%; background-color: #ffffff;}"),
        QStringLiteral("body { margin:0; padding:0; overflow:hidden; }"),
        QStringLiteral("#flashContent { width:100%; height:100%; }"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QString(),
        QStringLiteral("<body>"),
        QStringLiteral("<div id=\"flashContent\">"),
        QStringLiteral("<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\" width=\"") + w + QStringLiteral("\" height=\"") + h
            + QStringLiteral("\" align=\"middle\">"),
        movieParam};
    lines << params;
    // The outer object is for Internet Explorer, which skips what stands between these conditional
    // marks. Other browsers see plain comments there and take the inner object, which needs the
    // same movie and parameters again.
    lines << QStringLiteral("<!--[if !IE]>-->")
          << QStringLiteral("<object type=\"application/x-shockwave-flash\" data=\"") + movie + QStringLiteral("\" width=\"") + w
                 + QStringLiteral("\" height=\"") + h + QStringLiteral("\">")
          << movieParam;
    lines << params;
    // The marks close before the download link so that both kinds of browser can fall back to it.
    // The inner closing tag then gets its own pair of marks, since Internet Explorer skipped the
    // matching opening tag.
    lines << QStringLiteral("<!--<![endif]-->") << QStringLiteral("<a href=\"http://www.adobe.com/go/getflashplayer\">")
          << QStringLiteral("<img src=\"http://www.adobe.com/images/shared/download_buttons/get_flash_player.gif\" alt=\"Adobe Flash Player を取得\" />")
          << QStringLiteral("</a>") << QStringLiteral("<!--[if !IE]>-->") << QStringLiteral("</object>") << QStringLiteral("<!--<![endif]-->")
          << QStringLiteral("</object>") << QStringLiteral("</div>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    // With an empty root the page name would be relative and land in the current folder, so this
    // throws before anything is written.
    const QString root = PreviewRoot();
    if (root.isEmpty())
        throw VbError(76, QStringLiteral("パスが見つかりません。"), QStringLiteral("cHpFlashManager.MakePreview"));
    // The byte order mark and the UTF-8 bytes agree with the charset named in the page's meta
    // line; changing one means changing the other.
    SafeFile::write(root + QStringLiteral("index.html"), QByteArray("\xEF\xBB\xBF") + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(),
                    QStringLiteral("cHpFlashManager.MakePreview"));
    const QString work = WorkSwfPath() + u'/';
    QDir().mkpath(work);
    // A file the player set lacks is passed over without an error, and the page is still written.
    // The background is the one bgURL names in the slide XML.
    for (const QString& suffix : {QStringLiteral(".swf"), QStringLiteral("_bg.jpg")})
        if (isFile(m_outSwfPath + m_swfName + suffix))
            SafeFile::copy(native(m_outSwfPath + m_swfName + suffix), work + m_swfName + suffix, QStringLiteral("cHpFlashManager.MakePreview"));
}
