#pragma once

#include <QByteArray>

// Points the SANE library at a configuration folder of the test process:
// dll.conf loads only the "test" backend and test.conf holds the test
// scanner's defaults followed by the given lines (its starting options, such
// as "mode Color", "resolution_min 150.0" or "geometry_max 52.0"). The
// library reads SANE_CONFIG_DIR once per process, so the folder is made by
// the first object and kept until the process ends; each object rewrites
// test.conf, which the test scanner reads whenever the library starts. Make
// the object before the library starts, that is before the first driver
// call, and keep it while the library runs.
//
// The test scanner's "read-status-code" cancels its reader thread in the
// middle of its work: use the fake scanner library for device failures.
class SaneTestConfig {
public:
    explicit SaneTestConfig(const QByteArray &testConf);
};
