# The outside libraries the program's layers stand on, found once for every project
# that links them: the program (CMakeLists.txt) and the fuzz targets (fuzz/), so that
# their link lists cannot drift apart. Sets Q5TAV_PLATFORM_LINKS, the libraries
# q5tav_platform links publicly (everything above it reaches them through it).
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Multimedia Xml)
find_package(SQLite3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(GMIME REQUIRED IMPORTED_TARGET gmime-3.0)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(GMAGICK REQUIRED IMPORTED_TARGET GraphicsMagick++)
pkg_check_modules(EXIV2 REQUIRED IMPORTED_TARGET exiv2)
pkg_check_modules(GEOGRAPHICLIB REQUIRED IMPORTED_TARGET geographiclib)
# The website upload (platform/ftp) speaks FTP and FTPS through libcurl (OpenSSL flavour).
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# giflib has no pkg-config file on Debian 12: CMake's own module finds it.
find_package(GIF REQUIRED)

set(Q5TAV_PLATFORM_LINKS
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network Qt6::Multimedia Qt6::Xml
  SQLite::SQLite3 ICU::uc ICU::i18n ICU::data PkgConfig::SODIUM PkgConfig::LIBZIP PkgConfig::GMIME
  PkgConfig::TURBOJPEG PkgConfig::GMAGICK PkgConfig::EXIV2 PkgConfig::GEOGRAPHICLIB PkgConfig::CURL GIF::GIF)

# The video surface of the media player (platform/media) only: linked privately by
# q5tav_platform, so the other layers compile without its headers.
find_package(Qt6 REQUIRED COMPONENTS MultimediaWidgets)
# The export workbooks (platform/print/XlsxWorkbookWriter) only: linked privately too.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
# The desktop file manager's properties window of a file (platform/os Launcher) only.
find_package(Qt6 REQUIRED COMPONENTS DBus)
set(Q5TAV_PLATFORM_PRIVATE_LINKS Qt6::MultimediaWidgets PkgConfig::XLSXWRITER Qt6::DBus)

# The embedded browser of the page views (ui/pageview: the website preview, the template
# editor's preview pane) only: without it they show pages in a text browser.
find_package(Qt6 QUIET COMPONENTS WebEngineWidgets)

# The Debian packages the program needs at run time but does not link (fonts, Qt plugins
# and translations, the media player's GStreamer plugins, the desktop's opener, the site's
# jQuery): with the packages of the linked libraries (found by dpkg-shlibdeps) they are the
# .deb's dependencies (cmake/Packaging.cmake). scripts/setup installs them too.
set(Q5TAV_RUNTIME_PACKAGES
  fonts-ipaexfont qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6 qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav
  xdg-utils libjs-jquery ca-certificates tzdata)
# Installed by scripts/setup too; the program does without them.
set(Q5TAV_RUNTIME_RECOMMENDS fonts-noto-cjk)
