#pragma once
// The product's addresses and texts that the installation may change: the web pages
// of the help menu and the version window, the maker's copyright line and the support
// mail address. system\SysProduct.ini, section [Product]; a missing key gives the
// shipped value.

#include <QString>

namespace ProductSettings {

QString OnlineUrl();      // the online user page
QString TechniqueUrl();   // the technique collection
QString DownloadUrl();    // the latest-version download page
QString RemoteUrl();      // the remote support page
QString ProductUrl();     // the product's page (version window)
QString PortalUrl();      // the portal's page
QString PortalTitle();    // the portal site's name (tool tip)
QString MakerUrl();       // the maker's page
QString Copyright();      // the maker's copyright line
QString SupportMail();    // the support mail address of the database investigation request

// Only http and https addresses are handed to the desktop.
bool isWebAddress(const QString& url);

// A plain mail address, local@domain and nothing else: the local part of letters,
// digits and . _ + - (not beginning or ending with a dot, no two dots in a row), the
// domain of at least two labels of letters, digits and - (not at a label's ends). Only
// such an address is handed to the desktop's mail program, where a mailto: text or an
// option would change what it does.
bool isMailAddress(const QString& address);

} // namespace ProductSettings
