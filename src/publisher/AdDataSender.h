#pragma once
// Hands every ad's revenue to the attribution service, apart from the analytics path.

#include "publisher/AdMediation.h"

namespace Quillory {

class AdDataSender {
public:
    static void SendAdData(const AdInfo& adInfo);
};

}  // namespace Quillory
