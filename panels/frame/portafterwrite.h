#pragma once

// What a write that awaits no reply does with the port once its frame is out.
enum class PortAfterWrite {
    Close,    // the panel gives the line back until its next request
    StayOpen, // the port stays as the write left it: open
};
