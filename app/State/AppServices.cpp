#include "AppServices.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace vocapel {

void AppServices::requireComplete() const
{
    const std::initializer_list<std::pair<const char*, bool>> fields = {
        {"store", !store},
        {"logger", !logger},
        {"inputDevices", !inputDevices},
        {"recorder", !recorder},
        {"outputMuter", !outputMuter},
        {"sound", !sound},
        {"audioUploadWriter", !audioUploadWriter},
        {"audioDurationLoader", !audioDurationLoader},
        {"paster", !paster},
        {"gemini", !gemini},
        {"openAI", !openAI},
        {"geminiKeychain", !geminiKeychain},
        {"openAIKeychain", !openAIKeychain},
        {"keyTester", !keyTester},
        {"liveClients", !liveClients},
        {"hotkeys", !hotkeys},
        {"fnMonitor", !fnMonitor},
        {"captureTap", !captureTap},
        {"systemShortcuts", !systemShortcuts},
        {"activity", !activity},
        {"loginItems", !loginItems},
        {"workspace", !workspace},
        {"settingsPanels", !settingsPanels},
        {"screenCapturePermission", !screenCapturePermission},
        {"screenshots", !screenshots},
        {"screenshotSession", !screenshotSession},
        {"screenshotPopup", !screenshotPopup},
        {"alerts", !alerts},
        {"platform", !platform},
        {"clock", !clock},
        {"timer", !timer},
        {"screen", !screen},
        {"errorReport.now", !errorReport.now},
        {"errorReport.after", !errorReport.after},
        {"errorReport.sampleMemory", !errorReport.sampleMemory},
        {"errorReport.destination", !errorReport.destination},
    };
    for (const auto& [name, empty] : fields) {
        if (empty)
            throw std::invalid_argument(std::string("AppServices.") + name + " is empty");
    }
}

} // namespace vocapel
