/*
 * Copies one ad's details into a revenue record for the attribution service; without that service
 * the ad goes unrecorded.
 */
#include "publisher/AdDataSender.h"

#include "publisher/OwnServices.h"
#include "publisher/PublisherSdks.h"
#include "publisher/PublisherSettings.h"

namespace Quillory {

void AdDataSender::SendAdData(const AdInfo& adInfo) {
    AttributionService* attribution = PublisherSdks::attribution;
    if (!attribution) return;
    AdRevenueRecord record;
    record.source = PublisherSettings::Current().mediationPlatformName;
    // Fixed because AdInfo::Revenue is already in US dollars.
    record.currency = "USD";
    record.revenue = adInfo.Revenue;
    record.adUnitId = adInfo.AdUnitIdentifier;
    record.networkName = adInfo.NetworkName;
    record.placement = adInfo.Placement;
    attribution->TrackAdRevenue(record);
}

}  // namespace Quillory
