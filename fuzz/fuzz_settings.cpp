// Settings: skorva.ini through the INI reader, the start-up settings and the market keys.
// The same bytes serve as the popup file, whose INFO section the start-up reads.
#include "market/marketconfig.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "scratch.h"
#include "settings/settings.h"

#include <QDir>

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
    QDir().mkpath(ScratchFolder() + QStringLiteral("Data"));
    WriteScratch(QStringLiteral("skorva.ini"), data, size);
    WriteScratch(QStringLiteral("Data/popup.txt"), data, size);
    (void)LoadSettings(ScratchFolder());
    return 0;
}
