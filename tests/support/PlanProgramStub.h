#pragma once
// A stand-in for the floor-plan program: a script "RoomDraw3" in a folder that writes its
// arguments to args.txt, copies picture.bmp (a 40 x 30 blue picture beside it), upper
// case, beside the image named in the exchange file RDtoAD.ini and touches the plan's
// .zch; with keepExchange it also copies the exchange file to handed.ini. And the
// program's "Plot Dir" setting.

#include <QFile>
#include <QImage>
#include <QString>

#include "core/os/cRegistry.h"

// False when the script or the picture could not be written.
inline bool installPlanProgram(const QString& folder, bool keepExchange) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString script = folder + QStringLiteral("/RoomDraw3");
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\n");
    if (keepExchange)
        f.write("cp RDtoAD.ini handed.ini\n");
    f.write("plan=$(sed -n 1p RDtoAD.ini | tr -d '\\r')\n"
            "dir=$(sed -n 3p RDtoAD.ini | tr -d '\\r')\n"
            "echo \"$@\" > args.txt\n"
            "cp picture.bmp \"$dir/$(echo \"$plan\" | tr a-z A-Z).BMP\"\n"
            "touch \"$(sed -n 2p RDtoAD.ini | tr -d '\\r')/$plan.zch\"\n");
    f.close();
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return picture.save(folder + QStringLiteral("/picture.bmp"), "BMP");
}

// The program's set-up mark for the current user (1 set up, 0 not); false when it could not
// be written.
inline bool setPlanSetupMark(quint32 mark) {
    cRegistry setup;
    setup.setRegKey(RegistryStore::HKEY_CURRENT_USER);
    setup.setSubKey(QStringLiteral("SOFTWARE\\PHOTRON\\AUTORUN\\ROOMDRAW3"));
    setup.SetSubKey();
    setup.setValueName(QStringLiteral("SETUP"));
    setup.setSetValue(RegistryStore::dwordText(mark));
    return setup.SetString() == 0;
}

// The program's plot folder as it keeps it for the current user, and its set-up mark;
// false when they could not be written.
inline bool setPlanPlotDir(const QString& folder) {
    if (!setPlanSetupMark(1))
        return false;
    cRegistry r;
    r.setRegKey(RegistryStore::HKEY_CURRENT_USER);
    r.setSubKey(QStringLiteral("SOFTWARE\\PHOTRON\\ROOMDRAW3\\ENVIRONMENT"));
    r.SetSubKey();
    r.setValueName(QStringLiteral("Plot Dir"));
    r.setSetValue(folder);
    return r.SetString() == 0;
}
