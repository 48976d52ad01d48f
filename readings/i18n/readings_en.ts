<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CsvRecording</name>
    <message>
        <source>文件已被删除或移走</source>
        <translation>the file was deleted or moved</translation>
    </message>
    <message>
        <source>标准输出</source>
        <translation>the standard output</translation>
    </message>
    <message>
        <source>记录已停止：无法写入 %1：%2</source>
        <translation>Recording stopped: cannot write to %1: %2</translation>
    </message>
</context>
<context>
    <name>ModelReadings</name>
    <message>
        <source>通道%1</source>
        <translation>Ch%1</translation>
    </message>
    <message>
        <source>量程</source>
        <translation>Ranges</translation>
    </message>
    <message>
        <source>冷端</source>
        <translation>Cold junction</translation>
    </message>
    <message>
        <source>热偶类型</source>
        <translation>Thermocouple types</translation>
    </message>
    <message>
        <source>第%1通道</source>
        <translation>Ch%1</translation>
    </message>
</context>
<context>
    <name>PollBook</name>
    <message>
        <source>轮询 %1</source>
        <translation>Polls %1</translation>
    </message>
    <message>
        <source>应答 %1</source>
        <translation>Replies %1</translation>
    </message>
    <message>
        <source>无应答 %1</source>
        <translation>No reply %1</translation>
    </message>
    <message>
        <source>CRC 错误 %1</source>
        <translation>CRC errors %1</translation>
    </message>
    <message>
        <source>长度错误 %1</source>
        <translation>Wrong length %1</translation>
    </message>
    <message>
        <source>地址或功能码不符 %1</source>
        <translation>Wrong address or function %1</translation>
    </message>
    <message>
        <source>异常 %1 共 %2 次</source>
        <translation>Exception %1: %2</translation>
    </message>
    <message>
        <source>无应答 %1 秒，读数为 %2 的值</source>
        <translation>No reply %1 s, readings of %2</translation>
    </message>
    <message>
        <source>无应答 %1 秒，尚无读数</source>
        <translation>No reply %1 s, no readings yet</translation>
    </message>
    <message>
        <source>尚未读取</source>
        <translation>Not read yet</translation>
    </message>
    <message>
        <source>已停止 · </source>
        <translation>Stopped · </translation>
    </message>
    <message>
        <source> · %1 秒前</source>
        <translation> · %1 s ago</translation>
    </message>
    <message>
        <source>应答 %1 · 无应答 %2 · 错误 %3</source>
        <translation>OK %1 · lost %2 · errors %3</translation>
    </message>
</context>
<context>
    <name>ReadingRecorder</name>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>%1 显示</source>
        <translation>%1 shown</translation>
    </message>
    <message>
        <source>%1 数值</source>
        <translation>%1 value</translation>
    </message>
    <message>
        <source>%1 单位</source>
        <translation>%1 unit</translation>
    </message>
    <message>
        <source>%1 原始值</source>
        <translation>%1 raw</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date and time</translation>
    </message>
</context>
</TS>
