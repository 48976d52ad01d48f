<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PortTips</name>
    <message>
        <source>对应设备：%1</source>
        <translation>Device: %1</translation>
    </message>
</context>
</TS>
