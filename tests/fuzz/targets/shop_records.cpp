/*
 * Runs five shop record types through one fuzz target, with one input reaching exactly one of
 * them.
 */
#include "FuzzTarget.h"

#include "shop/AdRemoteConfigSettings.h"
#include "shop/ShopData.h"
#include "shop/ShopRecords.h"

// The shop's stored state, its catalogues and its remote settings: the first byte picks the record.
LUMVALE_FUZZ_TARGET(shop_records)
{
    fuzz::ScratchDir();
    // Without a first byte there is nothing to pick by, and size - 1 would wrap round to a huge
    // length.
    if (size < 1)
        return 0;
    const auto* text = data + 1;
    const auto length = size - 1;
    // A first byte of 7 gives 7 % 5 = 2, the full catalogue.
    switch (data[0] % 5) {
    case 0: {
        lumvale::ShopData record;
        fuzz::ReadRecord(text, length, record);
        break;
    }
    case 1: {
        lumvale::CatalogResponse record;
        fuzz::ReadRecord(text, length, record);
        break;
    }
    case 2: {
        lumvale::ShopFullCatalog record;
        fuzz::ReadRecord(text, length, record);
        break;
    }
    case 3: {
        lumvale::ShopConfig record;
        fuzz::ReadRecord(text, length, record);
        break;
    }
    // Takes the remaining remainder, 4.
    default: {
        lumvale::AdRemoteConfigSettings record;
        fuzz::ReadRecord(text, length, record);
        break;
    }
    }
    return 0;
}
