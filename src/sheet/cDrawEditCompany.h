#pragma once
// The editor mode of a company band (会社帯設定): mode 1 Draw\DrawCompany.dcf, 2, 3, 4
// the flyer bands Draw\DrawADV2.dcf, DrawADV4.dcf, DrawADV8.dcf. A new band starts from
// a default layout (the logo and ten company key texts in the [FONT] Company of the
// colour file), written to a temporary file of this process under Temp\ and removed
// once it is loaded.

#include "sheet/DrawEditBase.h"

class cDrawEditCompany : public DrawEditBase {
public:
    explicit cDrawEditCompany(int mode = 1);

    void setColorFile(const QString& path) override { m_colorFile = path; }
    QString FindImageSelected() override;
    void RelocateImageSelected(const QString& targetReadFile) override;
    bool AppendStdItem(const QString& name, qint32 imgIndex, const QString& imageFile) override;
    void ViewControls() override;

    // The band file of a mode (a system path under the program folder).
    static QString BandFile(int mode);
    // Writes the default band to file.
    void WriteDefaultBand(const QString& file) const;

private:
    int m_mode = 1;
    QString m_colorFile;
};
