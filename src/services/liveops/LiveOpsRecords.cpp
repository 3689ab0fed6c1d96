#include "services/liveops/LiveOpsRecords.h"

#include "platform/core/Json.h"

namespace orvani::liveops {

namespace {

template <class T> void ReadIfPresent(const nlohmann::json& j, const char* name, T& target)
{
    const auto found = j.find(name);
    if (found != j.end() && !found->is_null())
        engine::GetValue(*found, target);
}

template <class T> void ReadIfPresent(const nlohmann::json& j, const char* name, std::optional<T>& target)
{
    const auto found = j.find(name);
    if (found != j.end() && !found->is_null())
        engine::GetValue(*found, target);
    else
        target.reset();
}

template <class T> nlohmann::json OrNull(const std::optional<T>& value)
{
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace

void to_json(nlohmann::json& j, const CatalogItemPrice& r)
{
    j = { { "value", r.value } };
}

void from_json(const nlohmann::json& j, CatalogItemPrice& r)
{
    ReadIfPresent(j, "value", r.value);
}

void to_json(nlohmann::json& j, const CatalogItemSaleData& r)
{
    j = { { "price", OrNull(r.price) }, { "more_value", r.more_value }, { "multiplier", r.multiplier } };
}

void from_json(const nlohmann::json& j, CatalogItemSaleData& r)
{
    ReadIfPresent(j, "price", r.price);
    ReadIfPresent(j, "more_value", r.more_value);
    ReadIfPresent(j, "multiplier", r.multiplier);
}

void to_json(nlohmann::json& j, const CatalogItem& r)
{
    j = { { "product_id", r.product_id }, { "label", r.label }, { "price_type", r.price_type }, { "price", r.price },
        { "sale_type", r.sale_type }, { "sale", OrNull(r.sale) } };
}

void from_json(const nlohmann::json& j, CatalogItem& r)
{
    ReadIfPresent(j, "product_id", r.product_id);
    ReadIfPresent(j, "label", r.label);
    ReadIfPresent(j, "price_type", r.price_type);
    ReadIfPresent(j, "price", r.price);
    ReadIfPresent(j, "sale_type", r.sale_type);
    ReadIfPresent(j, "sale", r.sale);
}

void to_json(nlohmann::json& j, const CatalogSection& r)
{
    j = { { "items", r.items } };
}

void from_json(const nlohmann::json& j, CatalogSection& r)
{
    ReadIfPresent(j, "items", r.items);
}

void to_json(nlohmann::json& j, const Catalog& r)
{
    j = { { "config_ref", r.config_ref }, { "sections", r.sections } };
}

void from_json(const nlohmann::json& j, Catalog& r)
{
    ReadIfPresent(j, "config_ref", r.config_ref);
    ReadIfPresent(j, "sections", r.sections);
}

void to_json(nlohmann::json& j, const BaseRequest::Attribute& r)
{
    j = { { "key", r.key }, { "arguments", { { "value", r.arguments.value } } } };
}

void to_json(nlohmann::json& j, const BaseRequest::Trigger& r)
{
    j = { { "key", r.key }, { "arguments", r.arguments } };
}

void from_json(const nlohmann::json& j, BaseRequest::Trigger& r)
{
    r.key = j.at("key").get<std::string>();
    r.arguments = j.value("arguments", nlohmann::json::object());
    if (!r.arguments.is_object())
        throw nlohmann::json::type_error::create(302, "trigger arguments must be an object", &j);
}

void to_json(nlohmann::json& j, const InitCallRequest& r)
{
    j = { { "bundle_id", r.bundle_id }, { "install_id", r.install_id }, { "account_id", r.account_id },
        { "app_version", r.app_version }, { "platform", r.platform }, { "attributes", r.attributes },
        { "triggers", OrNull(r.triggers) }, { "language_code", r.language_code } };
}

void to_json(nlohmann::json& j, const InitCallResponse& r)
{
    j = { { "catalog", OrNull(r.catalog) } };
}

void from_json(const nlohmann::json& j, InitCallResponse& r)
{
    ReadIfPresent(j, "catalog", r.catalog);
}

void from_json(const nlohmann::json&, ErrorResponse&)
{ }

} // namespace orvani::liveops
