#pragma once
// The files of the inquiry form: the parameter file inquiry\keltoparam.php that the
// form script on the web host reads, and the mail block of the free-edit detail
// templates Temp\DesignTemplate_s_{KN,ZN,KS,ZS}.txt that the replacement turns into
// the inquiry key item. Every file is written whole (SafeFile::write): a failure throws
// and leaves the old file as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace InquiryForm {

// The ten lines of the parameter file (UTF-8 with BOM, LF, no final LF) for the values
// as stored (the reply with its "|CRLF|" markers). In each value backslash, double
// quote and dollar get a backslash before them; in the reply each marker then becomes \n.
QByteArray paramFile(const QString& mail, const QString& company, const QString& tel, const QString& reply);

// AppFolder + "inquiry/keltoparam.php" (native); the folder is not created.
QString paramFilePath();

// Writes the parameter file from the saved inquiry settings of HpGeneralSetting.
void writeParamFile();

// The mailto script block of the older templates (form B has three empty lines more)
// and the list item with the inquiry key that replaces it.
QString mailtoBlock(bool formB);
QString keyItem();

// The four detail templates (native paths) in the order public residential, public
// business, member residential, member business.
QStringList templatePaths();

// True when the template's text holds either form; a file that cannot be read holds none.
bool templateHasBlock(const QString& path);

// Replaces every block of the template by the key item and writes the file back
// (CP932, CR LF, one final CR LF), also when nothing was found. True when a block was
// found. Throws when the file cannot be read or written.
bool insertBlock(const QString& path);

} // namespace InquiryForm
