// The statements that empty, in a Chromium browser's "Web Data", the tables that hold stored
// secrets and what was typed into forms, in the order they run; the search engines ("keywords"),
// "meta" and every table not named here stay. The versions that wrote each table are given as
// years and approximate Chrome versions, read from the browser's published database code; a table
// a profile's browser never wrote makes its statement fail alone, so a name too many costs nothing.
// Sync's own records ("autofill_sync_metadata", "autofill_model_type_state") stay too: without them
// the browser would fetch the synced entries again.
#pragma once

#include "engine/stores/ScrubStatement.h"

#include <vector>

inline const std::vector<ScrubStatement> kChromiumWebDataStatements = {
    // Passwords of the old layout: "logins" until the passwords moved to "Login Data" (2008 to
    // about 2011, Chrome 1 to 10), "ie7_logins" with the passwords taken over from Internet
    // Explorer 7 in the Windows versions of the same years.
    deleteRows("logins", kEveryRow),
    deleteRows("ie7_logins", kEveryRow),
    // Sign-in tokens of the browser's own account (from 2010, Chrome 6).
    deleteRows("token_service", kEveryRow),
    // Payment cards: stored on the computer (from 2010, Chrome 5), from the payments account with
    // their use records (from 2015, Chrome 43), their security codes (from 2023, Chrome 118) and
    // the other payment data of the account (from 2019 on: cloud tokens, customer number, UPI
    // addresses until 2023, virtual-card use).
    deleteRows("credit_cards", kEveryRow),
    deleteRows("masked_credit_cards", kEveryRow),
    deleteRows("unmasked_credit_cards", kEveryRow),
    deleteRows("server_card_metadata", kEveryRow),
    deleteRows("server_card_cloud_token_data", kEveryRow),
    deleteRows("local_stored_cvc", kEveryRow),
    deleteRows("server_stored_cvc", kEveryRow),
    deleteRows("payments_customer_data", kEveryRow),
    deleteRows("payments_upi_vpa", kEveryRow),
    deleteRows("virtual_card_usage_data", kEveryRow),
    // Bank account numbers (IBAN): "ibans" (2022), then "local_ibans" and the account's
    // "masked_ibans" (from 2023, Chrome 116).
    deleteRows("ibans", kEveryRow),
    deleteRows("local_ibans", kEveryRow),
    deleteRows("masked_ibans", kEveryRow),
    // Addresses: "autofill_profiles" (from 2010, Chrome 5) with its names, e-mail addresses and
    // telephone numbers (from 2011, Chrome 12), the removed profiles' "autofill_profiles_trash"
    // (2011 to 2022), the structured addresses and birth dates (2020 to 2023, Chrome 86 to 118),
    // the account's "server_addresses" (2015 to 2022), and the layout since 2023 (Chrome 113 to
    // 120): "contact_info" and "local_addresses" with their type tokens.
    deleteRows("autofill_profiles", kEveryRow),
    deleteRows("autofill_profile_names", kEveryRow),
    deleteRows("autofill_profile_emails", kEveryRow),
    deleteRows("autofill_profile_phones", kEveryRow),
    deleteRows("autofill_profiles_trash", kEveryRow),
    deleteRows("autofill_profile_addresses", kEveryRow),
    deleteRows("autofill_profile_birthdates", kEveryRow),
    deleteRows("server_addresses", kEveryRow),
    deleteRows("server_address_metadata", kEveryRow),
    deleteRows("contact_info", kEveryRow),
    deleteRows("contact_info_type_tokens", kEveryRow),
    deleteRows("local_addresses", kEveryRow),
    deleteRows("local_addresses_type_tokens", kEveryRow),
    // Form entries: "autofill" (from 2010, Chrome 4), with their dates in "autofill_dates" until
    // about 2013 (Chrome 31).
    deleteRows("autofill", kEveryRow),
    deleteRows("autofill_dates", kEveryRow),
    // Secure delete zeroed the removed rows; rebuilding the file leaves it no free page at all.
    compactFile(),
};
