<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AnalogOutputPanel</name>
    <message>
        <source>QLIX2533RM测试 </source>
        <translation>QLIX2533RM test </translation>
    </message>
    <message>
        <source> 量程选择 </source>
        <translation> Range </translation>
    </message>
    <message>
        <source>0x0000 --- 零点</source>
        <translation>0x0000 --- zero</translation>
    </message>
    <message>
        <source>0x7FFF --- 半程</source>
        <translation>0x7FFF --- half</translation>
    </message>
    <message>
        <source>0xFFFF --- 满程</source>
        <translation>0xFFFF --- full</translation>
    </message>
    <message>
        <source>通道%1</source>
        <translation>Ch%1</translation>
    </message>
    <message>
        <source>输    出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>量程</source>
        <translation>Span</translation>
    </message>
    <message>
        <source>配    置</source>
        <translation>Set range</translation>
    </message>
    <message>
        <source>通道%1的输出值%2无效：请输入四位十六进制数（0000 … FFFF）。</source>
        <translation>Channel %1 output value %2 is not valid: enter four hexadecimal digits (0000 … FFFF).</translation>
    </message>
    <message>
        <source>通道%1的量程</source>
        <translation>Channel %1 range</translation>
    </message>
</context>
<context>
    <name>ConfigFrame</name>
    <message>
        <source>设备ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud</translation>
    </message>
    <message>
        <source>配    置</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>设备ID%1无效：请输入0到255之间的整数。</source>
        <translation>Device ID %1 is not valid: enter a whole number from 0 to 255.</translation>
    </message>
    <message>
        <source>波特率%1无效：请从列表中选择一个波特率。</source>
        <translation>Baud rate %1 is not valid: choose a rate from the list.</translation>
    </message>
    <message>
        <source>QLIX2117RM配置 </source>
        <translation>QLIX2117RM configuration </translation>
    </message>
    <message>
        <source> QLIX2238RM配置 </source>
        <translation> QLIX2238RM configuration </translation>
    </message>
    <message>
        <source> QLIX2239RM配置 </source>
        <translation> QLIX2239RM configuration </translation>
    </message>
    <message>
        <source> QLIX2412RM配置 </source>
        <translation> QLIX2412RM configuration </translation>
    </message>
    <message>
        <source>QLIX2418RM配置 </source>
        <translation>QLIX2418RM configuration </translation>
    </message>
    <message>
        <source>QLIX2424RM配置 </source>
        <translation>QLIX2424RM configuration </translation>
    </message>
    <message>
        <source> QLIX2427RM配置 </source>
        <translation> QLIX2427RM configuration </translation>
    </message>
    <message>
        <source>QLIX2533RM配置 </source>
        <translation>QLIX2533RM configuration </translation>
    </message>
    <message>
        <source> QLIX2961RM配置 </source>
        <translation> QLIX2961RM configuration </translation>
    </message>
    <message>
        <source> QLIX2974RM配置 </source>
        <translation> QLIX2974RM configuration </translation>
    </message>
</context>
<context>
    <name>CounterPanel</name>
    <message>
        <source>QLIX2974RM测试 </source>
        <translation>QLIX2974RM test </translation>
    </message>
    <message>
        <source>第%1通道计数</source>
        <translation>Ch%1 count</translation>
    </message>
    <message>
        <source>清  零</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>DigitalInputPanel</name>
    <message>
        <source>  QLIX2117RM输入测试 </source>
        <translation>  QLIX2117RM input test </translation>
    </message>
</context>
<context>
    <name>DigitalIoPanel</name>
    <message>
        <source> QLIX2371RM输入测试 </source>
        <translation> QLIX2371RM input test </translation>
    </message>
    <message>
        <source> QLIX2371RM输出测试 </source>
        <translation> QLIX2371RM output test </translation>
    </message>
</context>
<context>
    <name>DigitalOutputPanel</name>
    <message>
        <source>  QLIX2238RM输出测试 </source>
        <translation>  QLIX2238RM output test </translation>
    </message>
    <message>
        <source>  QLIX2239RM输出测试 </source>
        <translation>  QLIX2239RM output test </translation>
    </message>
    <message>
        <source>QLIX2246RM输出测试 </source>
        <translation>QLIX2246RM output test </translation>
    </message>
</context>
<context>
    <name>FrequencyPanel</name>
    <message>
        <source>QLIX2961RM测试 </source>
        <translation>QLIX2961RM test </translation>
    </message>
</context>
<context>
    <name>PanelBase</name>
    <message>
        <source>%1 面板</source>
        <translation>%1 panel</translation>
    </message>
    <message>
        <source>请给设备重新上电使配置有效！</source>
        <translation>Power-cycle the module to apply the new settings.</translation>
    </message>
    <message>
        <source>停    止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>读    取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>退    出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>确定退出测试吗？</source>
        <translation>Exit the test?</translation>
    </message>
    <message>
        <source>读数</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
</context>
<context>
    <name>PanelModel</name>
    <message>
        <source>QLIX%1RM(Modbus协议)</source>
        <translation>QLIX%1RM (Modbus)</translation>
    </message>
</context>
<context>
    <name>PanelReadings</name>
    <message>
        <source>趋势</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>开始记录</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>显示通讯状态</source>
        <translation>Show line status</translation>
    </message>
    <message>
        <source>开始记录…</source>
        <translation>Start recording…</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>量程未知，读数未更新 · 应答 %1</source>
        <translation>Range unknown, not updated · replies %1</translation>
    </message>
    <message>
        <source>正在记录到 %1</source>
        <translation>Recording to %1</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>● %1 · %2</source>
        <translation>● %1 · %2</translation>
    </message>
</context>
<context>
    <name>RangedVoltageInputPanel</name>
    <message>
        <source>QLIX2418RM测试 </source>
        <translation>QLIX2418RM test </translation>
    </message>
    <message>
        <source>通道%1---</source>
        <translation>Ch%1---</translation>
    </message>
    <message>
        <source>量程</source>
        <translation>Span</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>量程</source>
        <comment>message</comment>
        <translation>Range</translation>
    </message>
</context>
<context>
    <name>RtdPanel</name>
    <message>
        <source> QLIX2427RM测试 </source>
        <translation> QLIX2427RM test </translation>
    </message>
    <message>
        <source> 量    程 </source>
        <translation> Sensor type </translation>
    </message>
    <message>
        <source>量    程</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>配    置</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>传感器类型</source>
        <translation>Sensor type</translation>
    </message>
</context>
<context>
    <name>ThermocouplePanel</name>
    <message>
        <source>QLIX2424RM测试 </source>
        <translation>QLIX2424RM test </translation>
    </message>
    <message>
        <source>冷端补偿温度</source>
        <translation>Cold junction</translation>
    </message>
    <message>
        <source>通道%1---</source>
        <translation>Ch%1---</translation>
    </message>
    <message>
        <source>量程</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>配  置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>热偶类型</source>
        <translation>Thermocouple type</translation>
    </message>
</context>
<context>
    <name>VoltageInputPanel</name>
    <message>
        <source> QLIX2412RM测试 </source>
        <translation> QLIX2412RM test </translation>
    </message>
    <message>
        <source> 量程选择 </source>
        <translation> Range </translation>
    </message>
    <message>
        <source>量程</source>
        <translation>Span</translation>
    </message>
</context>
<context>
    <name>WriteConfirmation</name>
    <message>
        <source>新地址</source>
        <translation>new address</translation>
    </message>
    <message>
        <source>配置可能未生效</source>
        <translation>the configuration may not have taken effect</translation>
    </message>
    <message>
        <source>新波特率</source>
        <translation>new baud rate</translation>
    </message>
    <message>
        <source>新地址和波特率</source>
        <translation>new address and baud rate</translation>
    </message>
    <message>
        <source>新量程</source>
        <translation>new range</translation>
    </message>
    <message>
        <source>量程可能未改变</source>
        <translation>the range may not have changed</translation>
    </message>
    <message>
        <source>新类型</source>
        <translation>new type</translation>
    </message>
    <message>
        <source>类型可能未改变</source>
        <translation>the type may not have changed</translation>
    </message>
    <message>
        <source>新输出值</source>
        <translation>new output value</translation>
    </message>
    <message>
        <source>输出可能未改变</source>
        <translation>the output may not have changed</translation>
    </message>
    <message>
        <source>输出开关</source>
        <translation>output change</translation>
    </message>
    <message>
        <source>清零</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>计数可能未清零</source>
        <translation>the count may not have been cleared</translation>
    </message>
    <message>
        <source>地址 %1 的模块拒绝了%2：异常应答 %3，%4</source>
        <extracomment>%1 the module&apos;s address, %2 what it refused (&quot;新地址&quot;), %3 the exception&apos;s code and meaning</extracomment>
        <translation>The module at address %1 refused the %2: exception reply %3; %4</translation>
    </message>
    <message>
        <source>地址 %1 的模块没有确认%2，%3</source>
        <extracomment>%1 the module&apos;s address, %2 what it did not confirm (&quot;新地址&quot;), %3 what may not have happened</extracomment>
        <translation>The module at address %1 did not confirm the %2; %3</translation>
    </message>
</context>
<context>
    <name>typedChoice</name>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1%2无效：请从列表中选择%3之一。</source>
        <translation>%1 %2 is not valid: choose one of %3 from the list.</translation>
    </message>
</context>
</TS>
