#pragma once

#include "services/liveops/LiveOpsHttpClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvani::liveops {

struct CatalogItemPrice {
    float value = 0.0f;
    // The value truncated toward zero, as an amount of game currency.
    std::int32_t GameCurrency() const { return static_cast<std::int32_t>(value); }
};

struct CatalogItemSaleData {
    std::optional<CatalogItemPrice> price;
    std::int32_t more_value = 0;
    float multiplier = 0.0f;
};

struct CatalogItem {
    std::string product_id;
    std::string label;
    std::string price_type;
    CatalogItemPrice price;
    std::string sale_type;
    std::optional<CatalogItemSaleData> sale;

    // The sale's price when the item is on sale with a price, else the regular one.
    const CatalogItemPrice& CurrentPrice() const { return sale && sale->price ? *sale->price : price; }
};

struct CatalogSection {
    std::vector<CatalogItem> items;
};

struct Catalog {
    std::string config_ref;
    std::map<std::string, CatalogSection> sections;
};

// Undeclared members are ignored; missing ones keep their defaults.
void to_json(nlohmann::json& j, const CatalogItemPrice& r);
void from_json(const nlohmann::json& j, CatalogItemPrice& r);
void to_json(nlohmann::json& j, const CatalogItemSaleData& r);
void from_json(const nlohmann::json& j, CatalogItemSaleData& r);
void to_json(nlohmann::json& j, const CatalogItem& r);
void from_json(const nlohmann::json& j, CatalogItem& r);
void to_json(nlohmann::json& j, const CatalogSection& r);
void from_json(const nlohmann::json& j, CatalogSection& r);
void to_json(nlohmann::json& j, const Catalog& r);
void from_json(const nlohmann::json& j, Catalog& r);

struct BaseRequest : network::RequestMessage {
    struct Attribute {
        struct AttributeArguments {
            nlohmann::json value;
        };
        std::string key;
        AttributeArguments arguments;
    };
    struct Trigger {
        std::string key;
        nlohmann::json arguments = nlohmann::json::object();
    };

    std::string bundle_id;
    std::string install_id;
    std::string account_id;
    std::string app_version;
    std::string platform;
    std::vector<Attribute> attributes;
    std::optional<std::vector<Trigger>> triggers;
    std::string language_code;
};

// The body of all three calls.
struct InitCallRequest : BaseRequest { };

// The success body of all three calls.
struct InitCallResponse {
    std::optional<liveops::Catalog> catalog;
};

// The error body; its members are not read.
struct ErrorResponse { };

void to_json(nlohmann::json& j, const BaseRequest::Attribute& r);
void to_json(nlohmann::json& j, const BaseRequest::Trigger& r);
void from_json(const nlohmann::json& j, BaseRequest::Trigger& r);
void to_json(nlohmann::json& j, const InitCallRequest& r);
void to_json(nlohmann::json& j, const InitCallResponse& r);
void from_json(const nlohmann::json& j, InitCallResponse& r);
void from_json(const nlohmann::json& j, ErrorResponse& r);

} // namespace orvani::liveops
