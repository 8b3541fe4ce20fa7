// Appcasts for the update tests and benchmarks: ordinary ones, and ones built to be costly.
#pragma once
#include <string>
#include <vector>

namespace testx {

// An item's version, short version, title and page.
struct FeedItem {
    std::string version, shortVersion, title, link;
};

// The start of an appcast, up to its channel's items, and its end.
extern const std::string kAppcastHead;
extern const std::string kAppcastTail;

// One item: its title, its page and its enclosure's attributes as written.
std::string appcastItem(const std::string& title, const std::string& link, const std::string& enclosure);
// One item, its enclosure with the versions and a signature.
std::string appcastItem(const FeedItem& item);
// An appcast around the items as written.
std::string appcastWithItems(const std::string& items);
// An appcast of the items, each with a signature.
std::string appcast(const std::vector<FeedItem>& items);

// The attributes a0="" a1="" ... until they take at least the bytes given.
std::string manyAttributes(size_t bytes);
// A feed whose root element has those attributes.
std::string attributesFeed(size_t bytes);
// An appcast whose document type declares an internal entity of the characters given, and whose
// one item's title references it the times given.
std::string entityFeed(size_t entityChars, size_t references);

} // namespace testx
