// The site's map script option/gmap.js: a fixed text kept at its version.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/maps/HtmlMaps.h"

namespace Html {

namespace {

constexpr char16_t kVersion[] = u"Version1.00";

// The 40 lines; the first is empty (the byte-order mark stands before it).
constexpr const char16_t* kLines[] = {
    u"",
    u"// Version1.00 //",
    u"  function SetPoint(map,markerNo,icon,lat,log,text) {",
    u"    var point = new GLatLng(lat, log);",
    u"    var marker = new GMarker(point,icon);",
    u"",
    u"    var f = function(){",
    u"      marker.openInfoWindowHtml(text);",
    u"    };",
    u"",
    u"    GEvent.addListener(marker, \"click\", f);",
    u"",
    u"    var urlstr = location.href;",
    u"    var sstr = urlstr.split(\"#\");",
    u"    var marker_field = document.getElementById('marker_link_'+ markerNo);",
    u"",
    u"    if(marker_field){",
    u"      marker_field.onmousedown = f;",
    u"    }",
    u"",
    u"",
    u"    map.addOverlay(marker);",
    u"",
    u"",
    u"    if (sstr[1] != null){",
    u"      if (markerNo == sstr[1]) {",
    u"        marker.openInfoWindowHtml(text);",
    u"      }",
    u"    }",
    u"  }",
    u"",
    u"  function pullDown(Index) {",
    u"    if(Index==0) {",
    u"      document.getElementById(\"bukken_list\").style.visibility = \"hidden\";",
    u"      document.getElementById(\"local_list\").style.visibility = \"visible\";",
    u"    } else {",
    u"      document.getElementById(\"bukken_list\").style.visibility = \"visible\";",
    u"      document.getElementById(\"local_list\").style.visibility = \"hidden\";",
    u"    }",
    u"  }",
};
static_assert(std::size(kLines) == 40);

// The version text: line 2 (line 1 when the file has one line), slashes removed, trimmed.
QString versionOf(const QString& native) {
    QFile file(native);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(75, VbError::describe(75), QStringLiteral("ConfirmGoogleMapScriptVersion"));
    QByteArray last;
    for (int i = 0; i < 2 && !file.atEnd(); ++i)
        last = file.readLine();
    return QString::fromLatin1(last).remove(u'/').trimmed();
}

} // namespace

void ConfirmGoogleMapScriptVersion() {
    try {
        const QString path = AppFolder() + QStringLiteral("Html\\option\\gmap.js");
        const QString native = AppEnv::nativePath(path);
        if (QFileInfo::exists(native) && versionOf(native) == QStringView(kVersion))
            return;
        QDir().mkpath(QFileInfo(native).absolutePath());
        PageWriter script(path, PageWriter::Encoding::Utf8WithBom);
        for (const char16_t* line : kLines)
            script.writeLine(QStringView(line));
        script.close();
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("ConfirmGoogleMapScriptVersion"), e);
        throw;
    }
}

} // namespace Html
