#include "tests/cleaners/others/WebDataDatabases.h"

#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

struct SecretTable {
    const char* name;
    const char* schema; // the columns, as the browser created them
    const char* row;    // the values; "S" stands for the table's secret text
};

// What stays in both layouts.
const char kKept[] =
    "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);"
    "INSERT INTO meta VALUES('version', '96'), ('last_compatible_version', '95');"
    "CREATE TABLE keywords (id INTEGER PRIMARY KEY, short_name VARCHAR NOT NULL, keyword VARCHAR NOT NULL,"
    " favicon_url VARCHAR NOT NULL, url VARCHAR NOT NULL, safe_for_autoreplace INTEGER, originating_url "
    "VARCHAR,"
    " date_created INTEGER DEFAULT 0, usage_count INTEGER DEFAULT 0, input_encodings VARCHAR,"
    " suggest_url VARCHAR, prepopulate_id INTEGER DEFAULT 0);"
    "INSERT INTO keywords VALUES(2, 'Kept Search Engine', 'kept.example', 'https://kept.example/favicon.ico',"
    " 'https://kept.example/search?q={searchTerms}', 0, '', 13350000000000000, 7, 'UTF-8', '', 0);"
    "CREATE TABLE qv_kept_extension_data (k TEXT PRIMARY KEY, v TEXT);"
    "INSERT INTO qv_kept_extension_data VALUES('kept-unknown-key', 'kept unknown table value');";

const std::vector<SecretTable> kOldTables = {
    {"logins",
     "origin_url VARCHAR NOT NULL, action_url VARCHAR, username_element VARCHAR, username_value VARCHAR,"
     " password_element VARCHAR, password_value BLOB, submit_element VARCHAR, signon_realm VARCHAR NOT NULL,"
     " ssl_valid INTEGER NOT NULL, preferred INTEGER NOT NULL, date_created INTEGER NOT NULL,"
     " blacklisted_by_user INTEGER NOT NULL, scheme INTEGER NOT NULL, UNIQUE (origin_url, username_element,"
     " username_value, password_element, submit_element, signon_realm)",
     "'https://mail.example/', '', 'user', 'S', 'pass', 'S', '', 'https://mail.example/', 1, 1, 1, 0, 0"},
    {"ie7_logins",
     "url_hash VARCHAR NOT NULL, password_value BLOB, date_created INTEGER NOT NULL, UNIQUE (url_hash)",
     "'S', 'S', 1"},
    {"token_service", "service VARCHAR PRIMARY KEY NOT NULL, encrypted_token BLOB", "'S', 'S'"},
    {"autofill",
     "name VARCHAR, value VARCHAR, value_lower VARCHAR, pair_id INTEGER PRIMARY KEY, count INTEGER DEFAULT 1",
     "'email', 'S', 'S', 1, 3"},
    {"autofill_dates", "pair_id INTEGER DEFAULT 0, date_created INTEGER DEFAULT 0", "1, 1262304000"},
    {"credit_cards",
     "guid VARCHAR PRIMARY KEY, name_on_card VARCHAR, expiration_month INTEGER, expiration_year INTEGER,"
     " card_number_encrypted BLOB, date_modified INTEGER NOT NULL DEFAULT 0",
     "'S', 'S', 12, 2030, 'S', 1"},
    {"autofill_profiles",
     "guid VARCHAR PRIMARY KEY, company_name VARCHAR, address_line_1 VARCHAR, address_line_2 VARCHAR,"
     " city VARCHAR, state VARCHAR, zipcode VARCHAR, country VARCHAR, country_code VARCHAR,"
     " date_modified INTEGER NOT NULL DEFAULT 0",
     "'S', 'S', 'S', '', 'S', '', 'S', '', '', 1"},
    {"autofill_profile_names", "guid VARCHAR, first_name VARCHAR, middle_name VARCHAR, last_name VARCHAR",
     "'S', 'S', '', 'S'"},
    {"autofill_profile_emails", "guid VARCHAR, email VARCHAR", "'S', 'S'"},
    {"autofill_profile_phones", "guid VARCHAR, type INTEGER DEFAULT 0, number VARCHAR", "'S', 0, 'S'"},
};

const std::vector<SecretTable> kCurrentTables = {
    {"token_service", "service VARCHAR PRIMARY KEY NOT NULL, encrypted_token BLOB", "'S', 'S'"},
    {"autofill",
     "name VARCHAR, value VARCHAR, value_lower VARCHAR, date_created INTEGER DEFAULT 0,"
     " date_last_used INTEGER DEFAULT 0, count INTEGER DEFAULT 1, PRIMARY KEY (name, value)",
     "'email', 'S', 'S', 1, 2, 3"},
    {"credit_cards",
     "guid VARCHAR PRIMARY KEY, name_on_card VARCHAR, expiration_month INTEGER, expiration_year INTEGER,"
     " card_number_encrypted BLOB, date_modified INTEGER NOT NULL DEFAULT 0, origin VARCHAR DEFAULT '',"
     " use_count INTEGER NOT NULL DEFAULT 0, use_date INTEGER NOT NULL DEFAULT 0, billing_address_id VARCHAR,"
     " nickname VARCHAR",
     "'S', 'S', 12, 2030, 'S', 1, '', 1, 1, '', 'S'"},
    {"masked_credit_cards",
     "id VARCHAR, name_on_card VARCHAR, network VARCHAR, last_four VARCHAR, exp_month INTEGER DEFAULT 0,"
     " exp_year INTEGER DEFAULT 0, bank_name VARCHAR, nickname VARCHAR",
     "'S', 'S', 'visa', '4242', 1, 2031, 'S', 'S'"},
    {"unmasked_credit_cards",
     "id VARCHAR, card_number_encrypted VARCHAR, unmask_date INTEGER NOT NULL DEFAULT 0", "'S', 'S', 1"},
    {"server_card_metadata",
     "id VARCHAR NOT NULL, use_count INTEGER NOT NULL DEFAULT 0, use_date INTEGER NOT NULL DEFAULT 0,"
     " billing_address_id VARCHAR",
     "'S', 1, 1, 'S'"},
    {"local_stored_cvc",
     "guid VARCHAR PRIMARY KEY NOT NULL, value_encrypted VARCHAR NOT NULL, last_updated_timestamp INTEGER "
     "NOT NULL",
     "'S', 'S', 1"},
    {"local_ibans",
     "guid VARCHAR PRIMARY KEY NOT NULL, use_count INTEGER NOT NULL DEFAULT 0, use_date INTEGER NOT NULL "
     "DEFAULT 0,"
     " value_encrypted VARCHAR, nickname VARCHAR",
     "'S', 1, 1, 'S', 'S'"},
    {"masked_ibans",
     "instrument_id VARCHAR PRIMARY KEY NOT NULL, prefix VARCHAR NOT NULL, suffix VARCHAR NOT NULL,"
     " length INTEGER NOT NULL DEFAULT 0, nickname VARCHAR",
     "'S', 'DE', 'S', 22, 'S'"},
    {"contact_info",
     "guid VARCHAR PRIMARY KEY, use_count INTEGER NOT NULL DEFAULT 0, use_date INTEGER NOT NULL DEFAULT 0,"
     " date_modified INTEGER NOT NULL DEFAULT 0, language_code VARCHAR, label VARCHAR",
     "'S', 1, 1, 1, 'en', 'S'"},
    {"contact_info_type_tokens",
     "guid VARCHAR, type INTEGER, value VARCHAR, verification_status INTEGER DEFAULT 0, PRIMARY KEY (guid, "
     "type)",
     "'S', 7, 'S', 0"},
    {"local_addresses",
     "guid VARCHAR PRIMARY KEY, use_count INTEGER NOT NULL DEFAULT 0, use_date INTEGER NOT NULL DEFAULT 0,"
     " date_modified INTEGER NOT NULL DEFAULT 0, language_code VARCHAR, label VARCHAR",
     "'S', 1, 1, 1, 'en', 'S'"},
    {"local_addresses_type_tokens",
     "guid VARCHAR, type INTEGER, value VARCHAR, verification_status INTEGER DEFAULT 0, PRIMARY KEY (guid, "
     "type)",
     "'S', 77, 'S', 0"},
};

const std::vector<SecretTable>& tablesOf(WebDataLayout layout) {
    return layout == WebDataLayout::Old ? kOldTables : kCurrentTables;
}

std::string secretOf(const std::string& table) {
    return "qv-secret-of-" + table;
}

// Each 'S' value of the row becomes the table's secret text.
std::string rowWithSecret(const SecretTable& table) {
    std::string row = table.row;
    for (std::size_t at = row.find("'S'"); at != std::string::npos; at = row.find("'S'", at + 1))
        row.replace(at + 1, 1, secretOf(table.name));
    return row;
}

} // namespace

const std::vector<std::string> kWebDataKeptTexts = {"https://kept.example/search?q={searchTerms}",
                                                    "kept unknown table value"};

const char kWebDataKeptRows[] =
    "Kept Search Engine kept.example https://kept.example/search?q={searchTerms}|last_compatible_version=95|"
    "version=96|kept-unknown-key=kept unknown table value";

const char* nameOf(WebDataLayout layout) {
    return layout == WebDataLayout::Old ? "old layout" : "current layout";
}

void createWebData(const std::wstring& path, WebDataLayout layout) {
    // The current layout in write-ahead mode, as a profile last written that way: the scrub's
    // changes then pass through a -wal file, which must not outlive it.
    std::string script = layout == WebDataLayout::Current ? "PRAGMA journal_mode=WAL;" : "";
    script += kKept;
    for (const SecretTable& table : tablesOf(layout))
        script += std::string("CREATE TABLE ") + table.name + " (" + table.schema + ");INSERT INTO " +
                  table.name + " VALUES(" + rowWithSecret(table) + ");";
    // The lookup indexes of the form entries copy their texts once more.
    script += layout == WebDataLayout::Old
                  ? "CREATE INDEX autofill_name ON autofill (name);"
                    "CREATE INDEX autofill_name_value_lower ON autofill (name, value_lower);"
                  : "CREATE INDEX autofill_name_value_lower ON autofill (name, value_lower);";
    ASSERT_TRUE(execSql(path, script));
}

std::vector<std::string> webDataSecretTables(WebDataLayout layout) {
    std::vector<std::string> names;
    for (const SecretTable& table : tablesOf(layout))
        names.push_back(table.name);
    return names;
}

std::vector<std::string> webDataSecretTexts(WebDataLayout layout) {
    std::vector<std::string> texts;
    for (const SecretTable& table : tablesOf(layout))
        if (std::string(table.row).find("'S'") != std::string::npos) texts.push_back(secretOf(table.name));
    return texts;
}

std::string webDataKeptRows(const std::wstring& path) {
    return querySql(path, "SELECT short_name || ' ' || keyword || ' ' || url FROM keywords") + "|" +
           querySql(path, "SELECT key || '=' || value FROM meta ORDER BY key") + "|" +
           querySql(path, "SELECT k || '=' || v FROM qv_kept_extension_data");
}
