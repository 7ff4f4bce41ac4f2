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

    // Save, open, save as, close, remove, clear, insert, the text pane and the reset.
    void ToolClick(const QString& toolKey) override;
    // The question before closing: true when the user stays.
    bool CheckBandChanged();
    // Puts every standard object back at the mode's default layout and removes the
    // added ones (after the question).
    void ResetBand();
    // Copies a picture as Jpeg\Drw\<name>.jpg and adds it to the band; the file name
    // written (a system path), "" when nothing was added.
    QString InsertBandImage(const QString& pictureFile);
    // Deletes the pictures this editor inserted that no band file refers to.
    void PurgeBandImages();
    void EndEdit() override { PurgeBandImages(); }

private:
    void saveBand();
    void saveBandAs();
    void openBand();
    // Appends the objects of a band file; defaultBand leaves out pictures whose file is
    // missing.
    void loadBand(const QString& file, bool defaultBand);

    int m_mode = 1;
    QString m_colorFile;
    QString m_lastImageFolder, m_lastOpenFolder, m_lastSaveFolder;
    QStringList m_inserted;   // Jpeg\Drw file names this editor wrote
};
