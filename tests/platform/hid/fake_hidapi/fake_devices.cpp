#include "platform/hid/fake_hidapi/fake_hidapi.h"

namespace tessarine::fake_hidapi {

std::vector<std::uint8_t> MakeReportDescriptor(std::size_t inputBytes, std::size_t outputBytes,
                                               std::uint8_t reportId) {
    std::vector<std::uint8_t> descriptor = {
        0x06, 0x00, 0xFF,  // Usage Page (vendor defined)
        0x09, 0x01,        // Usage (1)
        0xA1, 0x01,        // Collection (Application)
        0x15, 0x00,        //   Logical Minimum (0)
        0x26, 0xFF, 0x00,  //   Logical Maximum (255)
        0x75, 0x08,        //   Report Size (8)
    };
    if (reportId != 0) descriptor.insert(descriptor.end(), {0x85, reportId});  // Report ID
    const auto addMain = [&descriptor](std::size_t count, std::uint8_t mainItem) {
        descriptor.insert(descriptor.end(), {0x96, static_cast<std::uint8_t>(count & 0xFF),
                                             static_cast<std::uint8_t>(count >> 8)});  // Report Count
        descriptor.insert(descriptor.end(), {0x09, 0x02, mainItem, 0x02});             // Usage, main item
    };
    if (inputBytes > 0) addMain(inputBytes, 0x81);    // Input (Data, Variable, Absolute)
    if (outputBytes > 0) addMain(outputBytes, 0x91);  // Output (Data, Variable, Absolute)
    descriptor.push_back(0xC0);                       // End Collection
    return descriptor;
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
