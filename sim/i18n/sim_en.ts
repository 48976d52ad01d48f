<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ModuleSpec</name>
    <message>
        <source>没有型号 %1</source>
        <translation>no such model: %1</translation>
    </message>
    <message>
        <source>没有模块使用 %1 波特</source>
        <translation>no module runs at %1 baud</translation>
    </message>
    <message>
        <source>须写作 型号:地址:波特率[:延迟]，都用十进制数字，例如 2412:6:9600 或 2412:6:9600:30</source>
        <translation>not MODEL:ADDRESS:RATE[:LATENCY] in digits, e.g. 2412:6:9600 or 2412:6:9600:30</translation>
    </message>
    <message>
        <source>地址 %1 不在 %2 到 %3 之间</source>
        <translation>address %1 is outside %2 to %3</translation>
    </message>
    <message>
        <source>延迟 %1 ms 超过 %2 ms</source>
        <translation>latency %1 ms is over %2 ms</translation>
    </message>
</context>
<context>
    <name>VirtualBusPort</name>
    <message>
        <source>虚拟总线</source>
        <translation>virtual bus</translation>
    </message>
</context>
</TS>
