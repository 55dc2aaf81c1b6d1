#include "platform/hid/fake_hidapi/fake_hidapi.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace tessarine::fake_hidapi {

std::vector<std::uint8_t> MakeReportDescriptor(std::size_t inputBytes, std::size_t outputBytes, std::uint8_t reportId) {
    // Written into a fixed buffer first: GCC 12 at -O3 misreads a vector grown
    // by inserting brace lists and warns of a copy out of bounds.
    std::array<std::uint8_t, 32> bytes{};
    std::size_t size = 0;
    const auto put = [&bytes, &size](std::initializer_list<std::uint8_t> items) {
        for (const std::uint8_t item : items) bytes.at(size++) = item;
    };
    put({0x06, 0x00, 0xFF});                   // Usage Page (vendor defined)
    put({0x09, 0x01});                         // Usage (1)
    put({0xA1, 0x01});                         // Collection (Application)
    put({0x15, 0x00});                         //   Logical Minimum (0)
    put({0x26, 0xFF, 0x00});                   //   Logical Maximum (255)
    put({0x75, 0x08});                         //   Report Size (8)
    if (reportId != 0) put({0x85, reportId});  // Report ID
    const auto addMain = [&put](std::size_t count, std::uint8_t mainItem) {
        const auto low = static_cast<std::uint8_t>(count & 0xFF);
        const auto high = static_cast<std::uint8_t>(count >> 8);
        put({0x96, low, high});             // Report Count
        put({0x09, 0x02, mainItem, 0x02});  // Usage, main item
    };
    if (inputBytes > 0) addMain(inputBytes, 0x81);    // Input (Data, Variable, Absolute)
    if (outputBytes > 0) addMain(outputBytes, 0x91);  // Output (Data, Variable, Absolute)
    put({0xC0});                                      // End Collection
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)};
}

TFakeDevice LampDevice() {
    TFakeDevice description;
    description.VendorID = 0xFAFA;
    description.ProductID = 3;
    description.SerialNumber = L"00000042";
    description.Product = L"Colour music lamp";
    description.Manufacturer = L"Lamp works";
    description.ReportDescriptor = MakeReportDescriptor(11, 20);
    return description;
}

TFakeDevice OtherDevice(std::uint16_t vendorId, std::uint16_t productId) {
    TFakeDevice description;
    description.VendorID = vendorId;
    description.ProductID = productId;
    description.ReportDescriptor = MakeReportDescriptor(8, 8);
    return description;
}

}  // namespace tessarine::fake_hidapi
