// SPDX-License-Identifier: GPL-3.0-or-later
// Settings: skorva.ini through the INI reader, the start-up settings and the market keys.
// The same bytes serve as the popup file, whose INFO section the start-up reads. All in
// memory: the start-up is given the INI text already read.
#include "market/marketconfig.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "scratch.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TIniFile ini = TIniFile::FromText(DecodeDataFile(Bytes(data, size)));
    for (const char* section : {"Market", "Market1", "CPUMerchant1", "INFO", "POPUP1"}) {
        const QString name = QString::fromLatin1(section);
        for (const QString& key : ini.ReadSection(name)) {
            (void)ini.ReadIniInteger(name, key, -1);
        }
    }
    try {
        (void)ReadMarketConfig(ini);
    } catch (const EMarketConfigError&) {
    }
    // The popup file is read from memory too, at whatever path DATAPATH gives it.
    (void)SettingsFrom(QStringLiteral("/game/"), ini, [&](const QString&) { return ini; });
    return 0;
}
