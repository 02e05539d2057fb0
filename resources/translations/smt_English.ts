<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>DlgAlarmDetail</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>报警详情</source>
        <translation>Alarm Details</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Clear Alarm</translation>
    </message>
</context>
<context>
    <name>DlgConfirm</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>提示信息</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;context&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;context&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgConvertSet</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>顶层器件(T)处理</source>
        <translation>Top Side (T)</translation>
    </message>
    <message>
        <source>底层器件(B)处理</source>
        <translation>Bottom Side (B)</translation>
    </message>
    <message>
        <source>底层器件镜像</source>
        <translation>Mirror Bottom</translation>
    </message>
    <message>
        <source>使用双贴头</source>
        <translation>Two Heads</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>转换设置</source>
        <translation>Conversion Settings</translation>
    </message>
</context>
<context>
    <name>DlgDBQueryDateTimeSet</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>[1-12]</source>
        <translation>[1-12]</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>[1-31]</source>
        <translation>[1-31]</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>[2010-2099]</source>
        <translation>[2010-2099]</translation>
    </message>
    <message>
        <source>小时</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>[0-23]</source>
        <translation>[0-23]</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>[0-59]</source>
        <translation>[0-59]</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgDateSet</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>日期设置</source>
        <translation>Set date</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgEmergencyStop</name>
    <message>
        <source>机器紧急停机</source>
        <translation>Emergency Stop</translation>
    </message>
    <message>
        <source>急停被按下，弹起后点击”机器原点“按钮</source>
        <translation>Emergency stop pressed. Release it, then press &quot;Machine Origin&quot;.</translation>
    </message>
    <message>
        <source>机器原点</source>
        <translation>Machine Origin</translation>
    </message>
</context>
<context>
    <name>DlgFileBrows</name>
    <message>
        <source>文件浏览</source>
        <translation>Browse files</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgHelpInfo</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgHistoryFilter</name>
    <message>
        <source>过滤查询</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>查询设置</source>
        <translation>Query Settings</translation>
    </message>
    <message>
        <source>时间范围：</source>
        <translation>Time range:</translation>
    </message>
    <message>
        <source>类别：</source>
        <translation>Types:</translation>
    </message>
    <message>
        <source>起始</source>
        <translation>From</translation>
    </message>
    <message>
        <source>截止</source>
        <translation>To</translation>
    </message>
    <message>
        <source>报警</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Param</translation>
    </message>
    <message>
        <source>指令</source>
        <translation>Cmd</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>查询起始时间</source>
        <translation>Query start time</translation>
    </message>
    <message>
        <source>查询结束时间</source>
        <translation>Query end time</translation>
    </message>
</context>
<context>
    <name>DlgIcTrayStartSet</name>
    <message>
        <source>IC托盘起始IC设置</source>
        <translation>IC Tray Start</translation>
    </message>
    <message>
        <source>起始IC号</source>
        <translation>First IC</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>料栈号:%1</source>
        <translation>Stack: %1</translation>
    </message>
    <message>
        <source>料栈号(%1-%2)</source>
        <translation>Stack (%1-%2)</translation>
    </message>
</context>
<context>
    <name>DlgOrient</name>
    <message>
        <source>定位</source>
        <translation>Locate</translation>
    </message>
    <message>
        <source>X:0.00</source>
        <translation>X:0.00</translation>
    </message>
    <message>
        <source>Y:0.00</source>
        <translation>Y:0.00</translation>
    </message>
    <message>
        <source>上/下视</source>
        <translation>Up/Dn</translation>
    </message>
    <message>
        <source>拉针</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>扩大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>自动对准</source>
        <translation>Auto Align</translation>
    </message>
    <message>
        <source>目标</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>视觉</source>
        <translation>Vision</translation>
    </message>
    <message>
        <source>贴头2</source>
        <translation>Head 2</translation>
    </message>
    <message>
        <source>下视</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>贴头1</source>
        <translation>Head 1</translation>
    </message>
    <message>
        <source>定位-</source>
        <translation>Locate - </translation>
    </message>
    <message>
        <source>贴头</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>无目标</source>
        <translation>Target Off</translation>
    </message>
    <message>
        <source>捕获目标</source>
        <translation>Find Target</translation>
    </message>
    <message>
        <source>无目标!</source>
        <translation>No target found!</translation>
    </message>
    <message>
        <source>图像采集失败</source>
        <translation>Image capture failed</translation>
    </message>
    <message>
        <source>机器原点</source>
        <translation>Machine Origin</translation>
    </message>
    <message>
        <source>PCB原点</source>
        <translation>PCB Origin</translation>
    </message>
    <message>
        <source>下视摄像头校准</source>
        <translation>Down Camera Calibration</translation>
    </message>
    <message>
        <source>元器件</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>拼板</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>贴头1位置设置</source>
        <translation>Head 1 Position</translation>
    </message>
    <message>
        <source>贴头2位置设置</source>
        <translation>Head 2 Position</translation>
    </message>
    <message>
        <source>贴头1校准</source>
        <translation>Head 1 Calibration</translation>
    </message>
    <message>
        <source>贴头2校准</source>
        <translation>Head 2 Calibration</translation>
    </message>
    <message>
        <source>贴头1到上视摄像头位置</source>
        <translation>Head 1 to Up Camera</translation>
    </message>
    <message>
        <source>贴头2到上视摄像头位置</source>
        <translation>Head 2 to Up Camera</translation>
    </message>
    <message>
        <source>IC栈</source>
        <translation>IC Stack</translation>
    </message>
    <message>
        <source>料栈</source>
        <translation>Stack</translation>
    </message>
</context>
<context>
    <name>DlgPCBCalib</name>
    <message>
        <source>PCB校准</source>
        <translation>PCB Calibration</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>依次点击按钮进行校准</source>
        <translation>Press the buttons in turn to calibrate</translation>
    </message>
    <message>
        <source>No Ec to calibrate.</source>
        <translation>No components to calibrate.</translation>
    </message>
    <message>
        <source>PCB校准失败</source>
        <translation>PCB calibration failed</translation>
    </message>
</context>
<context>
    <name>DlgParamAlphaSet</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>J</source>
        <translation>J</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>退格</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Caps</source>
        <translation>Caps</translation>
    </message>
    <message>
        <source>_</source>
        <translation>_</translation>
    </message>
</context>
<context>
    <name>DlgParamNumSet</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>退格</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgProgressTip</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>DlgResetConfirm</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>确认机器复位！</source>
        <translation>Confirm machine reset!</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>DlgStOriInit</name>
    <message>
        <source>料栈原点初始化</source>
        <translation>Stack Origin Setup</translation>
    </message>
    <message>
        <source>根据料栈1初始化取料偏移</source>
        <translation>Pick offset from stack 1</translation>
    </message>
    <message>
        <source>根据料栈1初始化拉带位置</source>
        <translation>Tape position from stack 1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示：初始化后，所有料栈取料偏移等于料栈1取料偏移，拉带X等于料栈1拉带X，拉带Y以料栈1为起始点，依次递增13。</source>
        <translation>Note: afterwards every stack has the pick offset and the tape X of stack 1; tape Y starts at that of stack 1 and grows by 13 from stack to stack.</translation>
    </message>
</context>
<context>
    <name>DlgStatisticFilter</name>
    <message>
        <source> 过滤查询</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>加载时间</source>
        <translation>Load time</translation>
    </message>
    <message>
        <source>加载结束时间</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>时间范围-开始</source>
        <translation>From</translation>
    </message>
    <message>
        <source>时间范围-结束</source>
        <translation>To</translation>
    </message>
    <message>
        <source>工作文件</source>
        <translation>Work File</translation>
    </message>
    <message>
        <source>PCB个数</source>
        <translation>PCBs</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>元器件个数</source>
        <translation>Components</translation>
    </message>
    <message>
        <source>物料栈计数</source>
        <translation>Stack count</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>工作文件选择</source>
        <translation>Choose a work file</translation>
    </message>
    <message>
        <source>PCB个数下限</source>
        <translation>PCBs: lower limit</translation>
    </message>
    <message>
        <source>PCB个数上限</source>
        <translation>PCBs: upper limit</translation>
    </message>
    <message>
        <source>元器件个数下限</source>
        <translation>Components: lower limit</translation>
    </message>
    <message>
        <source>元器件个数上限</source>
        <translation>Components: upper limit</translation>
    </message>
    <message>
        <source>指定料栈号 器件个数下限</source>
        <translation>Components of the stack: lower limit</translation>
    </message>
    <message>
        <source>指定料栈号 器件个数上限</source>
        <translation>Components of the stack: upper limit</translation>
    </message>
    <message>
        <source>栈号</source>
        <translation>Stack</translation>
    </message>
</context>
<context>
    <name>DlgStatisticRecord</name>
    <message>
        <source>统计记录</source>
        <translation>Statistics Record</translation>
    </message>
    <message>
        <source>加载时间</source>
        <translation>Load Time</translation>
    </message>
    <message>
        <source>工作文件</source>
        <translation>Work File</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>EC个数</source>
        <translation>Components</translation>
    </message>
    <message>
        <source>PCB个数</source>
        <translation>PCBs</translation>
    </message>
    <message>
        <source>料栈元器件计数：</source>
        <translation>Components per stack:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>栈号</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgSysRestartSet</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source> 系统重新启动</source>
        <translation> System Restart</translation>
    </message>
    <message>
        <source>该操作将重新启动SMT，是否继续？</source>
        <translation>This restarts SMT. Continue?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgTimeSet</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>时间设置</source>
        <translation>Set time</translation>
    </message>
    <message>
        <source>小时</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgTip</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>提示信息</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>context</source>
        <translation>context</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgTouchCalib</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>DlgWaiting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>DlgXYRateCalib</name>
    <message>
        <source>X/Y轴系数校准</source>
        <translation>X/Y Scale Calibration</translation>
    </message>
    <message>
        <source>X:0.00</source>
        <translation>X:0.00</translation>
    </message>
    <message>
        <source>Y:0.00</source>
        <translation>Y:0.00</translation>
    </message>
    <message>
        <source>X轴零位</source>
        <translation>X Zero</translation>
    </message>
    <message>
        <source>X轴满度</source>
        <translation>X Full Scale</translation>
    </message>
    <message>
        <source>Pcb原点</source>
        <translation>PCB Origin</translation>
    </message>
    <message>
        <source>Y轴零位</source>
        <translation>Y Zero</translation>
    </message>
    <message>
        <source>Y轴满度</source>
        <translation>Y Full Scale</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>EventLogInfo</name>
    <message>
        <source>%1 条事件记录无法写入 smt.db，已保存到文件 %2。</source>
        <translation>%1 event records could not be written to smt.db. They were saved to the file %2.</translation>
    </message>
    <message>
        <source>%1 条事件记录无法写入 smt.db，也无法保存到文件 %2，记录已丢失。</source>
        <translation>%1 event records could not be written to smt.db nor saved to the file %2. They are lost.</translation>
    </message>
</context>
<context>
    <name>FileTransferPage</name>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FormAlarm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>报警历史</source>
        <translation>Alarm History</translation>
    </message>
    <message>
        <source>清除所有报警</source>
        <translation>Clear All Alarms</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>No permission</translation>
    </message>
    <message>
        <source>清除所有报警,请确认.</source>
        <translation>Clear all alarms. Please confirm.</translation>
    </message>
</context>
<context>
    <name>FormAlarmHistory</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>FormConvertFile</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>文件转换页尚未提供</source>
        <translation>The conversion page is not available yet</translation>
    </message>
    <message>
        <source>没有匹配的可删除的文件!</source>
        <translation>No matching file to delete!</translation>
    </message>
    <message>
        <source>删除当前工作文件，确认则执行操作</source>
        <translation>Delete the selected file? OK deletes it.</translation>
    </message>
</context>
<context>
    <name>FormDateTimeSet</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>日期   </source>
        <translation>Date   </translation>
    </message>
    <message>
        <source>时间   </source>
        <translation>Time   </translation>
    </message>
</context>
<context>
    <name>FormDebug</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>贴头1</source>
        <translation>Head 1</translation>
    </message>
    <message>
        <source>贴头2</source>
        <translation>Head 2</translation>
    </message>
    <message>
        <source>真空1</source>
        <translation>Vacuum 1</translation>
    </message>
    <message>
        <source>真空2</source>
        <translation>Vacuum 2</translation>
    </message>
    <message>
        <source>旋转1</source>
        <translation>Rotate 1</translation>
    </message>
    <message>
        <source>旋转2</source>
        <translation>Rotate 2</translation>
    </message>
    <message>
        <source>吹气1</source>
        <translation>Blow 1</translation>
    </message>
    <message>
        <source>吹气2</source>
        <translation>Blow 2</translation>
    </message>
    <message>
        <source>上视工作灯</source>
        <translation>Up Light</translation>
    </message>
    <message>
        <source>下视工作灯</source>
        <translation>Down Light</translation>
    </message>
    <message>
        <source>收膜</source>
        <translation>Film Take-up</translation>
    </message>
    <message>
        <source>拉针</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>拉带位置</source>
        <translation>Tape Position</translation>
    </message>
    <message>
        <source>料栈取料位置</source>
        <translation>Pick Position</translation>
    </message>
    <message>
        <source>PCB原点</source>
        <translation>PCB Origin</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>机器原点</source>
        <translation>Machine Origin</translation>
    </message>
    <message>
        <source>贴头1到上视位置</source>
        <translation>Head 1 to Camera</translation>
    </message>
    <message>
        <source>贴头2到上视位置</source>
        <translation>Head 2 to Camera</translation>
    </message>
    <message>
        <source>归位</source>
        <translation>Park</translation>
    </message>
    <message>
        <source>拉针位置</source>
        <translation>Pin Position</translation>
    </message>
</context>
<context>
    <name>FormFileConvertEditCsv</name>
    <message>
        <source>标识</source>
        <translation>Designator</translation>
    </message>
    <message>
        <source>封装</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
</context>
<context>
    <name>FormFileConvertEditEc</name>
    <message>
        <source>贴头</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>料栈</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>跳过该器件</source>
        <translation>Skip Part</translation>
    </message>
    <message>
        <source>禁止真空检测</source>
        <translation>No Vacuum Check</translation>
    </message>
    <message>
        <source>启用视觉</source>
        <translation>Use Vision</translation>
    </message>
</context>
<context>
    <name>FormFileConvertEditPb</name>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>X偏移</source>
        <translation>X Offset</translation>
    </message>
    <message>
        <source>Y偏移</source>
        <translation>Y Offset</translation>
    </message>
    <message>
        <source>X数量</source>
        <translation>X Count</translation>
    </message>
    <message>
        <source>Y数量</source>
        <translation>Y Count</translation>
    </message>
</context>
<context>
    <name>FormFileConvertEditSt</name>
    <message>
        <source>料栈</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>料栈号</source>
        <translation>Stack No.</translation>
    </message>
    <message>
        <source>X偏移</source>
        <translation>X Offset</translation>
    </message>
    <message>
        <source>Y偏移</source>
        <translation>Y Offset</translation>
    </message>
    <message>
        <source>进给量</source>
        <translation>Feed</translation>
    </message>
    <message>
        <source>贴头</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>跳过该器件</source>
        <translation>Skip Part</translation>
    </message>
    <message>
        <source>禁止真空检测</source>
        <translation>No Vacuum Check</translation>
    </message>
    <message>
        <source>启用视觉</source>
        <translation>Use Vision</translation>
    </message>
    <message>
        <source>料栈所有器件对应的参数值均改变</source>
        <translation>This changes the value for every component of the stack.</translation>
    </message>
</context>
<context>
    <name>FormFileConvertView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Csv文件</source>
        <translation>CSV File</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>标识</source>
        <translation>Designator</translation>
    </message>
    <message>
        <source>封装</source>
        <translation>Package</translation>
    </message>
    <message>
        <source>x坐标</source>
        <translation>X</translation>
    </message>
    <message>
        <source>y坐标</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>层</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>料栈列表</source>
        <translation>Stacks</translation>
    </message>
    <message>
        <source>料栈ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>X偏移</source>
        <translation>X Offset</translation>
    </message>
    <message>
        <source>Y偏移</source>
        <translation>Y Offset</translation>
    </message>
    <message>
        <source>进给量</source>
        <translation>Feed</translation>
    </message>
    <message>
        <source>贴头</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>计数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>器件列表</source>
        <translation>Components</translation>
    </message>
    <message>
        <source>器件ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>料栈</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>拼板列表</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>拼板ID</source>
        <translation>Panel ID</translation>
    </message>
    <message>
        <source>X坐标</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y坐标</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>X数量</source>
        <translation>X Count</translation>
    </message>
    <message>
        <source>Y数量</source>
        <translation>Y Count</translation>
    </message>
    <message>
        <source>删除该料栈及其对应的器件记录</source>
        <translation>Delete this stack and its component records?</translation>
    </message>
    <message>
        <source>删除当前选中的记录，确认则执行操作！</source>
        <translation>Delete the selected record? OK deletes it.</translation>
    </message>
    <message>
        <source>重新转换将覆盖已修改的记录，是否继续？</source>
        <translation>Converting again overwrites the changed records. Continue?</translation>
    </message>
    <message>
        <source>角度反转180度</source>
        <translation>turn the angle by 180 degrees</translation>
    </message>
    <message>
        <source>IC角度补偿</source>
        <translation>Turn -90°</translation>
    </message>
    <message>
        <source>器件</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>料栈号</source>
        <translation>Stack No.</translation>
    </message>
    <message>
        <source>存在相同的料栈</source>
        <translation>Duplicate stack </translation>
    </message>
    <message>
        <source>请修改后再保存</source>
        <translation>change it, then save</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>转换设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>该记录的编辑页尚未提供</source>
        <translation>The edit page of this record is not available yet</translation>
    </message>
    <message>
        <source>重排ID</source>
        <translation>Renumber</translation>
    </message>
    <message>
        <source>角度反转</source>
        <translation>Turn 180°</translation>
    </message>
    <message>
        <source>使用双贴头1</source>
        <translation>Alternate All</translation>
    </message>
    <message>
        <source>使用双贴头2</source>
        <translation>Alternate/Stack</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>阵列方式</source>
        <translation>Array</translation>
    </message>
    <message>
        <source>坐标方式</source>
        <translation>XY List</translation>
    </message>
    <message>
        <source>文件未转换，请先转换CSV文件</source>
        <translation>File not converted. Convert the CSV file first.</translation>
    </message>
</context>
<context>
    <name>FormFileEditEC</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>器件ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>贴头</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>料栈</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>X坐标</source>
        <translation>X</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Y坐标</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Designator</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>坐标定位</source>
        <translation>Locate</translation>
    </message>
    <message>
        <source>跳过该器件</source>
        <translation>Skip Part</translation>
    </message>
    <message>
        <source>禁止真空检测</source>
        <translation>No Vacuum Check</translation>
    </message>
    <message>
        <source>启用视觉</source>
        <translation>Use Vision</translation>
    </message>
    <message>
        <source>被使用了的ID</source>
        <translation>ID already in use</translation>
    </message>
    <message>
        <source>器件坐标超出范围,请重新校准PCB坐标</source>
        <translation>Component coordinates out of range. Calibrate the PCB again.</translation>
    </message>
</context>
<context>
    <name>FormFileEditIC</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>料栈号</source>
        <translation>Stack No.</translation>
    </message>
    <message>
        <source>首器件中心X</source>
        <translation>First Part X</translation>
    </message>
    <message>
        <source>首器件中心Y</source>
        <translation>First Part Y</translation>
    </message>
    <message>
        <source>起始IC号</source>
        <translation>First IC</translation>
    </message>
    <message>
        <source>末器件中心X</source>
        <translation>Last Part X</translation>
    </message>
    <message>
        <source>X方向数量</source>
        <translation>X Count</translation>
    </message>
    <message>
        <source>末器件中心Y</source>
        <translation>Last Part Y</translation>
    </message>
    <message>
        <source>Y方向数量</source>
        <translation>Y Count</translation>
    </message>
    <message>
        <source>首器件定位</source>
        <translation>Locate First</translation>
    </message>
    <message>
        <source>末器件定位</source>
        <translation>Locate Last</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>起始IC号超出托盘范围,请先修改起始IC号</source>
        <translation>The first IC lies outside the tray. Change the first IC first.</translation>
    </message>
</context>
<context>
    <name>FormFileEditMark</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>坐标X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>坐标Y</source>
        <translation>Y</translation>
    </message>
</context>
<context>
    <name>FormFileEditPB</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>拼板ID</source>
        <translation>Panel ID</translation>
    </message>
    <message>
        <source>X偏移</source>
        <translation>X Offset</translation>
    </message>
    <message>
        <source>Y偏移</source>
        <translation>Y Offset</translation>
    </message>
    <message>
        <source>X数量</source>
        <translation>X Count</translation>
    </message>
    <message>
        <source>Y数量</source>
        <translation>Y Count</translation>
    </message>
    <message>
        <source>X间距</source>
        <translation>X Pitch</translation>
    </message>
    <message>
        <source>Y间距</source>
        <translation>Y Pitch</translation>
    </message>
    <message>
        <source>坐标定位</source>
        <translation>Locate</translation>
    </message>
    <message>
        <source>被使用了的ID</source>
        <translation>ID already in use</translation>
    </message>
</context>
<context>
    <name>FormFileEditST</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>料栈ID</source>
        <translation>Stack ID</translation>
    </message>
    <message>
        <source>贴头</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>X偏移</source>
        <translation>X Offset</translation>
    </message>
    <message>
        <source>角度补偿</source>
        <translation>Angle Offset</translation>
    </message>
    <message>
        <source>Y偏移</source>
        <translation>Y Offset</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>器件高度</source>
        <translation>Part Height</translation>
    </message>
    <message>
        <source>进给量</source>
        <translation>Feed</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>拉带速度</source>
        <translation>Tape Speed</translation>
    </message>
    <message>
        <source>器件尺寸X</source>
        <translation>Part Size X</translation>
    </message>
    <message>
        <source>器件尺寸Y</source>
        <translation>Part Size Y</translation>
    </message>
    <message>
        <source>坐标定位</source>
        <translation>Locate</translation>
    </message>
    <message>
        <source>跳过该器件</source>
        <translation>Skip Part</translation>
    </message>
    <message>
        <source>启用视觉</source>
        <translation>Use Vision</translation>
    </message>
    <message>
        <source>禁止真空检测</source>
        <translation>No Vacuum Check</translation>
    </message>
    <message>
        <source>单独贴装</source>
        <translation>Place Alone</translation>
    </message>
    <message>
        <source>使用系统料栈偏移</source>
        <translation>System Stack Offset</translation>
    </message>
    <message>
        <source>料栈所有器件对应的参数值均改变</source>
        <translation>This changes the value for every component of the stack.</translation>
    </message>
    <message>
        <source>料栈号超出范围,无法定位</source>
        <translation>Stack number out of range. Cannot locate.</translation>
    </message>
</context>
<context>
    <name>FormFileEditView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>元器件</source>
        <translation>Components</translation>
    </message>
    <message>
        <source>器件ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>贴头</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>料栈</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>标识</source>
        <translation>Designator</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>料栈ID</source>
        <translation>Stack ID</translation>
    </message>
    <message>
        <source>X偏移</source>
        <translation>X Offset</translation>
    </message>
    <message>
        <source>Y偏移</source>
        <translation>Y Offset</translation>
    </message>
    <message>
        <source>进给量</source>
        <translation>Feed</translation>
    </message>
    <message>
        <source>器件名称</source>
        <translation>Part Name</translation>
    </message>
    <message>
        <source>X尺寸</source>
        <translation>Size X</translation>
    </message>
    <message>
        <source>Y尺寸</source>
        <translation>Size Y</translation>
    </message>
    <message>
        <source>拉带速度</source>
        <translation>Tape Speed</translation>
    </message>
    <message>
        <source>IC托盘</source>
        <translation>IC Tray</translation>
    </message>
    <message>
        <source>料栈号</source>
        <translation>Stack No.</translation>
    </message>
    <message>
        <source>首器件中心X</source>
        <translation>First Part X</translation>
    </message>
    <message>
        <source>首器件中心Y</source>
        <translation>First Part Y</translation>
    </message>
    <message>
        <source>末器件中心X</source>
        <translation>Last Part X</translation>
    </message>
    <message>
        <source>末器件中心Y</source>
        <translation>Last Part Y</translation>
    </message>
    <message>
        <source>X数量</source>
        <translation>X Count</translation>
    </message>
    <message>
        <source>Y数量</source>
        <translation>Y Count</translation>
    </message>
    <message>
        <source>起始IC</source>
        <translation>First IC</translation>
    </message>
    <message>
        <source>拼板</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>拼板ID</source>
        <translation>Panel ID</translation>
    </message>
    <message>
        <source>X坐标</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y坐标</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>PCB校准</source>
        <translation>PCB Calibration</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>校准</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>使用系统料栈</source>
        <translation>System Stacks</translation>
    </message>
    <message>
        <source>使用双贴头</source>
        <translation>Two Heads</translation>
    </message>
    <message>
        <source>修改栈号</source>
        <translation>Change No.</translation>
    </message>
    <message>
        <source>添加跳过</source>
        <translation>Add Skip</translation>
    </message>
    <message>
        <source>生成单板</source>
        <translation>One Board</translation>
    </message>
    <message>
        <source>坐标方式</source>
        <translation>XY List</translation>
    </message>
    <message>
        <source>阵列方式</source>
        <translation>Array</translation>
    </message>
    <message>
        <source>使用Mark点</source>
        <translation>Use Marks</translation>
    </message>
    <message>
        <source>使用器件</source>
        <translation>Use Parts</translation>
    </message>
    <message>
        <source>该记录的编辑页面尚不可用</source>
        <translation>The edit page of this record is not available yet</translation>
    </message>
    <message>
        <source>PCB校准对话框尚不可用</source>
        <translation>The PCB calibration dialog is not available yet</translation>
    </message>
    <message>
        <source>删除当前选中的记录，确认则执行操作！</source>
        <translation>Delete the selected record? OK deletes it.</translation>
    </message>
    <message>
        <source>删除该料栈及其对应的器件/托盘记录</source>
        <translation>Delete this stack and its component and tray records?</translation>
    </message>
    <message>
        <source>删除该料栈及其对应的器件记录</source>
        <translation>Delete this stack and its component records?</translation>
    </message>
    <message>
        <source>请确认贴头1,2是同一型号吸嘴！</source>
        <translation>Make sure heads 1 and 2 carry the same nozzle type!</translation>
    </message>
    <message>
        <source>生成单板文件</source>
        <translation>Single board file name</translation>
    </message>
    <message>
        <source>文件名不能为空</source>
        <translation>The file name cannot be empty</translation>
    </message>
    <message>
        <source>不能覆盖正在编辑的工作文件</source>
        <translation>The work file being edited cannot be replaced</translation>
    </message>
    <message>
        <source>文件已存在，是否覆盖？</source>
        <translation>The file exists. Replace it?</translation>
    </message>
    <message>
        <source>拼板类型切换，数据将丢失！</source>
        <translation>Changing the panel type loses the panel data!</translation>
    </message>
    <message>
        <source>请修改后再保存</source>
        <translation>change it, then save</translation>
    </message>
    <message>
        <source>存在相同的料栈</source>
        <translation>Duplicate stack </translation>
    </message>
    <message>
        <source>器件</source>
        <translation>Component </translation>
    </message>
    <message>
        <source>标识为空</source>
        <translation>: no designator</translation>
    </message>
    <message>
        <source>注释为空</source>
        <translation>: no comment</translation>
    </message>
    <message>
        <source>器件名称为空</source>
        <translation>: no part name</translation>
    </message>
</context>
<context>
    <name>FormFileLoadIn</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导入全部</source>
        <translation>Import All</translation>
    </message>
    <message>
        <source>导入完成</source>
        <translation>Import done</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>Import failed</translation>
    </message>
    <message>
        <source>文件已存在,是否覆盖原文件？</source>
        <translation>The file exists. Replace it?</translation>
    </message>
    <message>
        <source>重新加载文件</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>csv文件</source>
        <translation>CSV Files</translation>
    </message>
    <message>
        <source>dpv文件</source>
        <translation>DPV Files</translation>
    </message>
</context>
<context>
    <name>FormFileLoadOut</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导出全部</source>
        <translation>Export All</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Export done</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <source>文件已存在,是否覆盖原文件？</source>
        <translation>The file exists. Replace it?</translation>
    </message>
    <message>
        <source>重新加载文件</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>csv文件</source>
        <translation>CSV Files</translation>
    </message>
    <message>
        <source>dpv文件</source>
        <translation>DPV Files</translation>
    </message>
</context>
<context>
    <name>FormFileMgr</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>文件转换</source>
        <translation>Convert Files</translation>
    </message>
    <message>
        <source>文件导入</source>
        <translation>Import Files</translation>
    </message>
    <message>
        <source>文件查看</source>
        <translation>View Files</translation>
    </message>
    <message>
        <source>文件导出</source>
        <translation>Export Files</translation>
    </message>
    <message>
        <source>CSV 文件转换尚未提供</source>
        <translation>CSV conversion is not available yet</translation>
    </message>
</context>
<context>
    <name>FormFileView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>创建副本</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>没有匹配的可删除的文件!</source>
        <translation>No matching file to delete!</translation>
    </message>
    <message>
        <source>删除当前文件，确认则执行操作</source>
        <translation>Delete the selected file? OK deletes it.</translation>
    </message>
    <message>
        <source>该文件已存在，请重新命名！</source>
        <translation>This file already exists. Please choose another name!</translation>
    </message>
    <message>
        <source>文件重命名</source>
        <translation>Rename file</translation>
    </message>
    <message>
        <source>工作文件重命名</source>
        <translation>Rename work file</translation>
    </message>
    <message>
        <source>文件重命名失败,是否有同名文件.</source>
        <translation>Renaming failed. Is there a file with the same name?</translation>
    </message>
</context>
<context>
    <name>FormHistory</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>报警</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>指令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>调试</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>过滤</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>FormLanguageSet</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>English</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>繁體中文</translation>
    </message>
</context>
<context>
    <name>FormMain</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>全自动视觉贴片机</source>
        <translation>Automatic Vision Pick-and-Place Machine</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>调试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>历史</source>
        <translation>History</translation>
    </message>
    <message>
        <source>統計</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>全自動视觉貼片機</source>
        <translation>Automatic Vision Pick-and-Place Machine</translation>
    </message>
    <message>
        <source>该页面尚未提供</source>
        <translation>This page is not available</translation>
    </message>
</context>
<context>
    <name>FormParamSetSysAdvance</name>
    <message>
        <source>贴头2位置校正</source>
        <translation>Calibrate Head 2</translation>
    </message>
    <message>
        <source>贴头1位置校正</source>
        <translation>Calibrate Head 1</translation>
    </message>
    <message>
        <source>拉针整体偏移校正</source>
        <translation>Calibrate All Pin Offsets</translation>
    </message>
    <message>
        <source>单个料栈拉针偏移校正</source>
        <translation>Calibrate One Stack Pin Offset</translation>
    </message>
    <message>
        <source>上视摄像头位置校正</source>
        <translation>Calibrate Up Camera</translation>
    </message>
    <message>
        <source>使用3点校准</source>
        <translation>3-Point Calibration</translation>
    </message>
    <message>
        <source>真空检测设置</source>
        <translation>Vacuum Check Settings</translation>
    </message>
    <message>
        <source>使用系统料栈偏移</source>
        <translation>System Stack Offset</translation>
    </message>
    <message>
        <source>备份/恢复</source>
        <translation>Backup/Restore</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>串口设置</source>
        <translation>Serial Port</translation>
    </message>
    <message>
        <source>当前使用串口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>将标定板放置在上视摄像头上，保证图像和板中心重合</source>
        <translation>Put the calibration plate on the up camera, its centre on the image centre</translation>
    </message>
    <message>
        <source>将下视摄像头移动到指定位置(上视摄像头位置)</source>
        <translation>Move the down camera over the up camera</translation>
    </message>
    <message>
        <source>移动贴头1到校准位置</source>
        <translation>Move head 1 to the calibration point</translation>
    </message>
    <message>
        <source>放弃贴头1位置校正</source>
        <translation>Head 1 calibration cancelled</translation>
    </message>
    <message>
        <source>移动贴头2到校准位置</source>
        <translation>Move head 2 to the calibration point</translation>
    </message>
    <message>
        <source>放弃贴头2位置校正</source>
        <translation>Head 2 calibration cancelled</translation>
    </message>
    <message>
        <source>料栈%1-%2的拉针位置都将移动 X %3 mm, Y %4 mm，确认则执行该操作</source>
        <translation>Move the pin positions of stacks %1-%2 by X %3 mm, Y %4 mm? OK moves them.</translation>
    </message>
    <message>
        <source>以下料栈的拉针位置写入失败: %1</source>
        <translation>Pin positions not written for stacks: %1</translation>
    </message>
    <message>
        <source>串口选择</source>
        <translation>Serial Port</translation>
    </message>
</context>
<context>
    <name>FormParamSetSysBackupRestore</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>备份系统设置</source>
        <translation>Back Up Settings</translation>
    </message>
    <message>
        <source>恢复系统设置</source>
        <translation>Restore Settings</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Restore Factory Settings</translation>
    </message>
    <message>
        <source>USB导入/导出</source>
        <translation>USB Import/Export</translation>
    </message>
    <message>
        <source>机器系统参数备份，确认则执行操作</source>
        <translation>Back up the system settings? OK backs them up.</translation>
    </message>
    <message>
        <source>正在备份系统设置，请稍候……</source>
        <translation>Backing up the system settings, please wait...</translation>
    </message>
    <message>
        <source>系统设置备份已完成</source>
        <translation>System settings backed up</translation>
    </message>
    <message>
        <source>系统设置备份失败</source>
        <translation>System settings backup failed</translation>
    </message>
    <message>
        <source>恢复用户保存的系统参数设置，确认则执行操作</source>
        <translation>Restore the saved system settings? OK restores them.</translation>
    </message>
    <message>
        <source>恢复系统设置，请稍候……</source>
        <translation>Restoring the system settings, please wait...</translation>
    </message>
    <message>
        <source>系统设置恢复失败</source>
        <translation>System settings restore failed</translation>
    </message>
    <message>
        <source>没有系统设置备份文件，系统设置未改变</source>
        <translation>No settings backup found; settings unchanged</translation>
    </message>
    <message>
        <source>系统设置备份文件大小不对，系统设置未改变</source>
        <translation>Settings backup has the wrong size; settings unchanged</translation>
    </message>
    <message>
        <source>系统设置恢复已完成</source>
        <translation>System settings restored</translation>
    </message>
    <message>
        <source>系统参数恢复出厂设置，确认则执行操作</source>
        <translation>Reset the system settings to factory settings? OK resets them.</translation>
    </message>
    <message>
        <source>恢复出厂设置已完成</source>
        <translation>Factory settings restored</translation>
    </message>
    <message>
        <source>控制器未确认恢复出厂设置，请检查机器</source>
        <translation>The controller did not confirm the factory restore. Check the machine.</translation>
    </message>
    <message>
        <source>控制器未确认机器复位，请检查机器</source>
        <translation>The controller did not confirm the machine reset. Check the machine.</translation>
    </message>
    <message>
        <source>恢复出厂设置，请稍候……</source>
        <translation>Restoring the factory settings, please wait...</translation>
    </message>
</context>
<context>
    <name>FormParamSetSysCoord</name>
    <message>
        <source>X坐标(mm)</source>
        <translation>X (mm)</translation>
    </message>
    <message>
        <source>Y坐标(mm)</source>
        <translation>Y (mm)</translation>
    </message>
    <message>
        <source>机器行程</source>
        <translation>Machine travel </translation>
    </message>
    <message>
        <source>原点视觉校准位置</source>
        <translation>Origin vision point </translation>
    </message>
    <message>
        <source>下视摄像头坐标</source>
        <translation>Down camera </translation>
    </message>
    <message>
        <source>上视摄像头坐标</source>
        <translation>Up camera </translation>
    </message>
    <message>
        <source>贴头1坐标</source>
        <translation>Head 1 </translation>
    </message>
    <message>
        <source>贴头2坐标</source>
        <translation>Head 2 </translation>
    </message>
    <message>
        <source>拉针坐标</source>
        <translation>Pin </translation>
    </message>
    <message>
        <source>PCB原点坐标</source>
        <translation>PCB origin </translation>
    </message>
    <message>
        <source>X/Y轴校准系数</source>
        <translation>Axis calibration </translation>
    </message>
    <message>
        <source>移动贴头1到校准位置</source>
        <translation>Move head 1 to the calibration point</translation>
    </message>
    <message>
        <source>放弃贴头1位置校正</source>
        <translation>Head 1 calibration cancelled</translation>
    </message>
    <message>
        <source>移动贴头2到校准位置</source>
        <translation>Move head 2 to the calibration point</translation>
    </message>
    <message>
        <source>放弃贴头2位置校正</source>
        <translation>Head 2 calibration cancelled</translation>
    </message>
    <message>
        <source>移动拉针到标定位置</source>
        <translation>Move the pin to the calibration point</translation>
    </message>
    <message>
        <source>放弃拉针位置校正</source>
        <translation>Pin calibration cancelled</translation>
    </message>
    <message>
        <source>上视摄像头打开 放置标定板  使得标定板中心和上视中心重合</source>
        <translation>Up camera on: put the calibration plate on it, its centre on the camera centre</translation>
    </message>
    <message>
        <source>关闭上视灯 将下视摄像头移动至标定板上方  使得标定板中心和图像中心重合</source>
        <translation>Up light off: move the down camera over the plate, the plate centre on the image centre</translation>
    </message>
</context>
<context>
    <name>FormParamSetSysIC</name>
    <message>
        <source>栈号</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>取料X(mm)</source>
        <translation>Pick X (mm)</translation>
    </message>
    <message>
        <source>取料Y(mm)</source>
        <translation>Pick Y (mm)</translation>
    </message>
</context>
<context>
    <name>FormParamSetSysInner</name>
    <message>
        <source>坐标设置</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>料栈原点</source>
        <translation>Stack Origin</translation>
    </message>
    <message>
        <source>IC栈原点</source>
        <translation>IC Stack Origin</translation>
    </message>
    <message>
        <source>电机设置</source>
        <translation>Motors</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>其他设置</source>
        <translation>Other Settings</translation>
    </message>
    <message>
        <source>使用编码器</source>
        <translation>Use Encoder</translation>
    </message>
    <message>
        <source>视觉标定</source>
        <translation>Vision Calibration</translation>
    </message>
    <message>
        <source>保存出厂默认设置</source>
        <translation>Save Factory Defaults</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存出厂默认设置，确认则执行该操作</source>
        <translation>Save the settings as factory settings? OK saves them.</translation>
    </message>
    <message>
        <source>保存出厂设置已完成</source>
        <translation>Factory settings saved</translation>
    </message>
    <message>
        <source>控制器未确认保存，出厂设置未保存</source>
        <translation>Controller did not confirm; factory settings not saved</translation>
    </message>
</context>
<context>
    <name>FormParamSetSysMotor</name>
    <message>
        <source>脉冲数/转(ppmm)</source>
        <translation>Pulses/rev (ppmm)</translation>
    </message>
    <message>
        <source>速度(rpm)</source>
        <translation>Speed (rpm)</translation>
    </message>
    <message>
        <source>加速度(Rps2)</source>
        <translation>Accel. (Rps2)</translation>
    </message>
    <message>
        <source>X、Y轴电机</source>
        <translation>X/Y Motors</translation>
    </message>
    <message>
        <source>Z轴电机</source>
        <translation>Z Motors</translation>
    </message>
    <message>
        <source>XYA电机脉冲/转</source>
        <translation>X/Y motor pulses per revolution</translation>
    </message>
    <message>
        <source>XYA电机速度</source>
        <translation>X/Y motor speed</translation>
    </message>
    <message>
        <source>XYA电机加速度</source>
        <translation>X/Y motor acceleration</translation>
    </message>
    <message>
        <source>ZHH电机脉冲数/转</source>
        <translation>Z motor pulses per revolution</translation>
    </message>
    <message>
        <source>ZHH电机速度</source>
        <translation>Z motor speed</translation>
    </message>
    <message>
        <source>ZHH电机加速度</source>
        <translation>Z motor acceleration</translation>
    </message>
</context>
<context>
    <name>FormParamSetSysOther</name>
    <message>
        <source>真空泵运行速度</source>
        <translation>Vacuum pump speed</translation>
    </message>
    <message>
        <source>吹气泵运行速度</source>
        <translation>Blow pump speed</translation>
    </message>
    <message>
        <source>贴器件延时</source>
        <translation>Place delay</translation>
    </message>
    <message>
        <source>吸器件延时</source>
        <translation>Pick delay</translation>
    </message>
    <message>
        <source>吸IC时延时</source>
        <translation>IC pick delay</translation>
    </message>
    <message>
        <source>真空检测延时</source>
        <translation>Vacuum check delay</translation>
    </message>
    <message>
        <source>视觉标定延时 </source>
        <translation>Vision calibration delay</translation>
    </message>
    <message>
        <source>拉带时拉针提前量</source>
        <translation>Pin lead when pulling tape</translation>
    </message>
    <message>
        <source>贴装时Z轴提前量</source>
        <translation>Z lead when placing</translation>
    </message>
    <message>
        <source>Z轴原点偏移</source>
        <translation>Z axis origin offset</translation>
    </message>
    <message>
        <source>拉针X摆动补偿</source>
        <translation>Pin swing compensation X</translation>
    </message>
    <message>
        <source>拉针Y摆动补偿</source>
        <translation>Pin swing compensation Y</translation>
    </message>
    <message>
        <source>贴头1摆动距离</source>
        <translation>Head 1 swing distance</translation>
    </message>
    <message>
        <source>贴头2摆动距离</source>
        <translation>Head 2 swing distance</translation>
    </message>
    <message>
        <source>贴头1真空检测阈值1</source>
        <translation>Head 1 vacuum threshold 1</translation>
    </message>
    <message>
        <source>贴头1真空检测阈值2</source>
        <translation>Head 1 vacuum threshold 2</translation>
    </message>
    <message>
        <source>贴头2真空检测阈值1</source>
        <translation>Head 2 vacuum threshold 1</translation>
    </message>
    <message>
        <source>贴头2真空检测阈值2</source>
        <translation>Head 2 vacuum threshold 2</translation>
    </message>
    <message>
        <source>视觉切换延时</source>
        <translation>Vision switch delay</translation>
    </message>
</context>
<context>
    <name>FormParamSetSysST</name>
    <message>
        <source>栈号</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>取料X(mm)</source>
        <translation>Pick X (mm)</translation>
    </message>
    <message>
        <source>取料Y(mm)</source>
        <translation>Pick Y (mm)</translation>
    </message>
    <message>
        <source>拉带X(mm)</source>
        <translation>Tape X (mm)</translation>
    </message>
    <message>
        <source>拉带Y(mm)</source>
        <translation>Tape Y (mm)</translation>
    </message>
    <message>
        <source>初始化</source>
        <translation>Initialize</translation>
    </message>
    <message>
        <source>取料坐标</source>
        <translation>Pick position </translation>
    </message>
    <message>
        <source>拉针坐标</source>
        <translation>Pin position </translation>
    </message>
    <message>
        <source>正在初始化料栈坐标...</source>
        <translation>Initializing the stack coordinates...</translation>
    </message>
    <message>
        <source>以下料栈未能初始化: %1</source>
        <translation>Stacks not initialized: %1</translation>
    </message>
</context>
<context>
    <name>FormParamSetSysUsbBkRestore</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>USB检测结果显示</source>
        <translation>USB disk</translation>
    </message>
    <message>
        <source>导出系统参数</source>
        <translation>Export Parameters</translation>
    </message>
    <message>
        <source>导入系统参数</source>
        <translation>Import Parameters</translation>
    </message>
    <message>
        <source>导出系统配置</source>
        <translation>Export Configuration</translation>
    </message>
    <message>
        <source>导入系统配置</source>
        <translation>Import Configuration</translation>
    </message>
    <message>
        <source>检测到U盘</source>
        <translation>USB disk found</translation>
    </message>
    <message>
        <source>未检测到U盘</source>
        <translation>No USB disk found</translation>
    </message>
    <message>
        <source>导出完成！</source>
        <translation>Export done</translation>
    </message>
    <message>
        <source>导出失败！</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <source>导入完成！</source>
        <translation>Import done</translation>
    </message>
    <message>
        <source>导入失败！</source>
        <translation>Import failed</translation>
    </message>
    <message>
        <source>导出系统参数到U盘，确认则执行该操作</source>
        <translation>Export the system parameters to the USB disk? OK exports them.</translation>
    </message>
    <message>
        <source>(未检测到U盘)</source>
        <translation>(no USB disk found)</translation>
    </message>
    <message>
        <source>从U盘导入系统参数，确认则执行该操作</source>
        <translation>Import the system parameters from the USB disk? OK imports them.</translation>
    </message>
    <message>
        <source>从U盘导入系统配置，确认则执行该操作</source>
        <translation>Import the system configuration from the USB disk? OK imports it.</translation>
    </message>
    <message>
        <source>导出系统配置到U盘，确认则执行该操作</source>
        <translation>Export the system configuration to the USB disk? OK exports it.</translation>
    </message>
</context>
<context>
    <name>FormParamSetSysVacuum</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>常压值</source>
        <translation>Open Air</translation>
    </message>
    <message>
        <source>真空值</source>
        <translation>Vacuum</translation>
    </message>
    <message>
        <source>当前气压值</source>
        <translation>Pressure Now</translation>
    </message>
    <message>
        <source>温馨提示：阈值调节方法请参考帮助信息</source>
        <translation>Tip: the help tells how to set the thresholds.</translation>
    </message>
    <message>
        <source>贴头1</source>
        <translation>Head 1</translation>
    </message>
    <message>
        <source>贴头2</source>
        <translation>Head 2</translation>
    </message>
    <message>
        <source>阈值1</source>
        <translation>Threshold 1</translation>
    </message>
    <message>
        <source>阈值2</source>
        <translation>Threshold 2</translation>
    </message>
    <message>
        <source>真空1</source>
        <translation>Vacuum 1</translation>
    </message>
    <message>
        <source>真空2</source>
        <translation>Vacuum 2</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>真空</source>
        <translation>Vacuum </translation>
    </message>
    <message>
        <source>吸气</source>
        <translation>Suck</translation>
    </message>
    <message>
        <source>吹气</source>
        <translation>Blow</translation>
    </message>
    <message>
        <source>贴头</source>
        <translation>Head </translation>
    </message>
    <message>
        <source>真空检测阈值</source>
        <translation>Vacuum threshold </translation>
    </message>
</context>
<context>
    <name>FormParamSetSysVisual</name>
    <message>
        <source>摄像头:</source>
        <translation>Camera:</translation>
    </message>
    <message>
        <source>比例因子:</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>实际尺寸X</source>
        <translation>Real Size X</translation>
    </message>
    <message>
        <source>实际尺寸Y</source>
        <translation>Real Size Y</translation>
    </message>
    <message>
        <source>搜寻检测结果</source>
        <translation>Search result</translation>
    </message>
    <message>
        <source>阈值</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>二值图</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>闭包</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>校准</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>定位</source>
        <translation>Locate</translation>
    </message>
    <message>
        <source>下视</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>上视</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>搜寻上视目标失败</source>
        <translation>Up camera target not found</translation>
    </message>
    <message>
        <source>搜寻下视目标失败</source>
        <translation>Down camera target not found</translation>
    </message>
    <message>
        <source>捕获目标:</source>
        <translation>Target found:</translation>
    </message>
    <message>
        <source>离散值</source>
        <translation>Closing size</translation>
    </message>
    <message>
        <source>比例因子</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>无目标</source>
        <translation>No target</translation>
    </message>
    <message>
        <source>因子范围错误</source>
        <translation>Scale out of range</translation>
    </message>
</context>
<context>
    <name>FormRecordEditor</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>定位对话框尚不可用</source>
        <translation>The locate dialog is not available yet</translation>
    </message>
</context>
<context>
    <name>FormRun</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>贴头</source>
        <translation>Head</translation>
    </message>
    <message>
        <source>料栈</source>
        <translation>Stack</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Hgt</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>标识</source>
        <translation>Designator</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>程序文件未导入</source>
        <translation>No program file loaded</translation>
    </message>
    <message>
        <source>导入工作文件</source>
        <translation>Work file loaded</translation>
    </message>
    <message>
        <source>退出文件加载将终止贴片机运行</source>
        <translation>Leaving the loaded file will stop the machine&apos;s run</translation>
    </message>
    <message>
        <source>停止导入工作文件</source>
        <translation>Work file unloaded</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>单步</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>器件序号</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>拼板序号</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>运行计时</source>
        <translation>Run Time</translation>
    </message>
    <message>
        <source>平均速度</source>
        <translation>Avg. Speed</translation>
    </message>
    <message>
        <source>器件计数</source>
        <translation>Components</translation>
    </message>
    <message>
        <source>PCB计数</source>
        <translation>PCBs</translation>
    </message>
    <message>
        <source>托盘起始</source>
        <translation>Tray Start</translation>
    </message>
    <message>
        <source>视觉开关</source>
        <translation>Switch vision on or off</translation>
    </message>
    <message>
        <source>是否打开下视灯</source>
        <translation>Switch the down light on or off</translation>
    </message>
    <message>
        <source>是否打开真空检测开关</source>
        <translation>Switch the vacuum check on or off</translation>
    </message>
    <message>
        <source>PCB校准</source>
        <translation>PCB calibration</translation>
    </message>
    <message>
        <source>回到最远处</source>
        <translation>Move to the far end</translation>
    </message>
    <message>
        <source>时间计数</source>
        <translation>Run Time</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>元器件开始序号</source>
        <translation>First component</translation>
    </message>
    <message>
        <source>拼板开始序号</source>
        <translation>First board</translation>
    </message>
    <message>
        <source>关闭真空检测开关</source>
        <translation>Switch the vacuum check off</translation>
    </message>
    <message>
        <source>打开真空检测开关</source>
        <translation>Switch the vacuum check on</translation>
    </message>
    <message>
        <source>无可用的拼板</source>
        <translation>No usable board</translation>
    </message>
    <message>
        <source>PCB校准对话框尚不可用</source>
        <translation>PCB calibration is not available</translation>
    </message>
</context>
<context>
    <name>FormSetSystemSkin</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>浅绿色</source>
        <translation>Light Green</translation>
    </message>
    <message>
        <source>天蓝色</source>
        <translation>Sky Blue</translation>
    </message>
    <message>
        <source>土灰色</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>淡红色</source>
        <translation>Light Red</translation>
    </message>
</context>
<context>
    <name>FormSmt</name>
    <message>
        <source>SMT</source>
        <translation>SMT</translation>
    </message>
    <message>
        <source>工作文件未保存,是否保存？</source>
        <translation>The work file is not saved. Save it?</translation>
    </message>
    <message>
        <source>是否保存工作文件的改动？</source>
        <translation>Save the changes to the work file?</translation>
    </message>
    <message>
        <source>转换文件未保存,是否保存？</source>
        <translation>The converted file is not saved. Save it?</translation>
    </message>
    <message>
        <source>是否保存真空检测参数的改动？</source>
        <translation>Save the changes to the vacuum check parameters?</translation>
    </message>
    <message>
        <source>是否保存系统内部参数的改动？</source>
        <translation>Save the changes to the inner system parameters?</translation>
    </message>
    <message>
        <source>请先停止机器运行！</source>
        <translation>Please stop the machine first!</translation>
    </message>
    <message>
        <source>退出程序并关机？</source>
        <translation>Exit the program and shut down?</translation>
    </message>
    <message>
        <source>保存失败，(存在相同的料栈或标识，注释有空值)</source>
        <translation>Save failed (duplicate stacks or designators, or empty comments).</translation>
    </message>
    <message>
        <source>保存失败，存在相同的料栈</source>
        <translation>Save failed: duplicate stacks.</translation>
    </message>
    <message>
        <source>工作文件</source>
        <translation>Work File</translation>
    </message>
    <message>
        <source>运行页</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>工作文件编辑</source>
        <translation>Work File Edit</translation>
    </message>
    <message>
        <source>料栈编辑</source>
        <translation>Stack Edit</translation>
    </message>
    <message>
        <source>器件编辑</source>
        <translation>Component Edit</translation>
    </message>
    <message>
        <source>拼板编辑</source>
        <translation>Panel Edit</translation>
    </message>
    <message>
        <source>托盘编辑</source>
        <translation>Tray Edit</translation>
    </message>
    <message>
        <source>Mark点编辑</source>
        <translation>Mark Point Edit</translation>
    </message>
    <message>
        <source>调试页</source>
        <translation>Manual Test</translation>
    </message>
    <message>
        <source>历史页</source>
        <translation>History</translation>
    </message>
    <message>
        <source>统计页</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>文件管理</source>
        <translation>File Manager</translation>
    </message>
    <message>
        <source>CSV 文件</source>
        <translation>CSV Files</translation>
    </message>
    <message>
        <source>文件转换页</source>
        <translation>File Conversion</translation>
    </message>
    <message>
        <source>CSV 信息编辑</source>
        <translation>CSV Edit</translation>
    </message>
    <message>
        <source>器件信息编辑</source>
        <translation>Component Info Edit</translation>
    </message>
    <message>
        <source>料栈信息编辑</source>
        <translation>Stack Info Edit</translation>
    </message>
    <message>
        <source>拼板信息编辑</source>
        <translation>Panel Info Edit</translation>
    </message>
    <message>
        <source>文件查看</source>
        <translation>File View</translation>
    </message>
    <message>
        <source>文件导入页</source>
        <translation>File Import</translation>
    </message>
    <message>
        <source>文件导出页</source>
        <translation>File Export</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>日期时间设置</source>
        <translation>Date and Time</translation>
    </message>
    <message>
        <source>系統高級参数设置</source>
        <translation>Advanced System Parameters</translation>
    </message>
    <message>
        <source>真空檢測页</source>
        <translation>Vacuum Check Settings</translation>
    </message>
    <message>
        <source>系统参数备份恢复</source>
        <translation>Parameter Backup and Restore</translation>
    </message>
    <message>
        <source>USB导入导出</source>
        <translation>USB Import and Export</translation>
    </message>
    <message>
        <source>系统内部参数设置</source>
        <translation>Inner System Parameters</translation>
    </message>
    <message>
        <source>坐标设置</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>料栈原点设置</source>
        <translation>Stack Origin</translation>
    </message>
    <message>
        <source>IC栈原点设置</source>
        <translation>IC Stack Origin</translation>
    </message>
    <message>
        <source>电机设置</source>
        <translation>Motors</translation>
    </message>
    <message>
        <source>其他设置</source>
        <translation>Other Settings</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>视觉标定</source>
        <translation>Vision Calibration</translation>
    </message>
    <message>
        <source>系统更新设置</source>
        <translation>System Update</translation>
    </message>
    <message>
        <source>阈值调节</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>报警页</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>报警历史</source>
        <translation>Alarm History</translation>
    </message>
    <message>
        <source>系统皮肤设置</source>
        <translation>System Skin</translation>
    </message>
    <message>
        <source>系统补偿设置</source>
        <translation>System Compensation</translation>
    </message>
    <message>
        <source>图像获取失败,检查摄像头接口,之后关闭本程序重新启动。</source>
        <translation>Image capture failed. Check the camera connection, then close this program and start it again.</translation>
    </message>
    <message>
        <source>系统文件保存失败</source>
        <translation>System file could not be saved</translation>
    </message>
</context>
<context>
    <name>FormStatistic</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>加载时间</source>
        <translation>Load Time</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>工作文件(B)</source>
        <translation>Work File</translation>
    </message>
    <message>
        <source>器件个数</source>
        <translation>Components</translation>
    </message>
    <message>
        <source>PCB个数</source>
        <translation>PCBs</translation>
    </message>
    <message>
        <source>过滤</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>请选择一条有效记录</source>
        <translation>Select a valid record</translation>
    </message>
</context>
<context>
    <name>FormSysCompensate</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>系统X偏移补偿</source>
        <translation>System X Offset</translation>
    </message>
    <message>
        <source>系统Y偏移补偿</source>
        <translation>System Y Offset</translation>
    </message>
    <message>
        <source>系统角度补偿</source>
        <translation>System Angle Offset</translation>
    </message>
</context>
<context>
    <name>FormSysSet</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>真空检测</source>
        <translation>Vacuum Check</translation>
    </message>
    <message>
        <source>视觉辅助</source>
        <translation>Vision Assist</translation>
    </message>
    <message>
        <source>使用系统料栈偏移</source>
        <translation>Stack Offset</translation>
    </message>
    <message>
        <source>系统补偿</source>
        <translation>Compensation</translation>
    </message>
    <message>
        <source>Z轴原点检测</source>
        <translation>Z Origin Check</translation>
    </message>
    <message>
        <source>运行速度</source>
        <translation>Run Speed</translation>
    </message>
    <message>
        <source>系统高级设置</source>
        <translation>Advanced Settings</translation>
    </message>
    <message>
        <source>日期时间设置</source>
        <translation>Date and Time</translation>
    </message>
    <message>
        <source>清除统计记录</source>
        <translation>Clear Statistics</translation>
    </message>
    <message>
        <source>清除历史记录</source>
        <translation>Clear History</translation>
    </message>
    <message>
        <source>重新启动</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>视觉缺料检测</source>
        <translation>Missing Part Check</translation>
    </message>
    <message>
        <source>回原点贴片器件上限</source>
        <translation>Parts per Homing</translation>
    </message>
    <message>
        <source>清除所有统计记录，确认则执行该操作，取消则退出</source>
        <translation>Clear all statistics records? OK clears them, Cancel leaves.</translation>
    </message>
    <message>
        <source>删除所有历史记录，确认则执行该操作，取消则退出</source>
        <translation>Delete all history records? OK deletes them, Cancel leaves.</translation>
    </message>
    <message>
        <source>请输入设置密码</source>
        <translation>Enter the settings password</translation>
    </message>
    <message>
        <source>密码超出10位</source>
        <translation>Password longer than 10 characters</translation>
    </message>
    <message>
        <source>无法读取设置文件：%1</source>
        <translation>Cannot read the settings file: %1</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>记录清除失败</source>
        <translation>Records could not be cleared</translation>
    </message>
    <message>
        <source>系统补偿页尚未提供</source>
        <translation>Compensation page not available</translation>
    </message>
    <message>
        <source>该设置页尚未提供</source>
        <translation>This settings page is not available</translation>
    </message>
</context>
<context>
    <name>FormSysUpdateSet</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>Software Update</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>Firmware Update</translation>
    </message>
    <message>
        <source>将更新文件放置在U盘根目录下，并将U盘连接至机器</source>
        <translation>Put the update file in the top folder of a USB disk and connect the disk to the machine</translation>
    </message>
</context>
<context>
    <name>FormThresholdRegulate</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>摄像头</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>上视</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下视</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>阈值</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>定位</source>
        <translation>Locate</translation>
    </message>
</context>
<context>
    <name>FormWorkFile</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>文件名称</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>新建工作文件，确认则执行操作</source>
        <translation>Create a new work file? OK creates it.</translation>
    </message>
    <message>
        <source>该文件已存在，请重新命名！</source>
        <translation>This file already exists. Please choose another name!</translation>
    </message>
    <message>
        <source>文件重命名</source>
        <translation>Rename file</translation>
    </message>
    <message>
        <source>没有匹配的可删除的文件!</source>
        <translation>No matching file to delete!</translation>
    </message>
    <message>
        <source>删除当前工作文件，确认则执行操作</source>
        <translation>Delete the selected work file? OK deletes it.</translation>
    </message>
    <message>
        <source>运行数据未发送，请检查控制器连接</source>
        <translation>Run data not sent. Check the controller connection.</translation>
    </message>
    <message>
        <source>等待加载运行数据...</source>
        <translation>Waiting for the run data to load...</translation>
    </message>
    <message>
        <source>工作文件错误</source>
        <translation>Work file error</translation>
    </message>
    <message>
        <source>新建文件%1失败：%2</source>
        <translation>The file %1 could not be created: %2</translation>
    </message>
    <message>
        <source>工作文件编辑页尚未提供</source>
        <translation>The edit page is not available</translation>
    </message>
</context>
<context>
    <name>HelpInfo</name>
    <message>
        <source>IDS_HELP_SYSTEM_SET</source>
        <translation>System settings: language, skin, date and time, system parameters and system restart.</translation>
    </message>
    <message>
        <source>Set system date and time.</source>
        <translation>Set the system date and time.</translation>
    </message>
    <message>
        <source>IDS_HELP_RUN</source>
        <translation>Production run: after a work file is loaded, place step by step or continuously, stop the run, and choose the first component and the first board.</translation>
    </message>
    <message>
        <source>System test page can manual test every component.All parameters only use to test and won&apos;t be saved.</source>
        <translation>The system test page tests every part of the machine by hand. All parameters are for testing only and are not saved.</translation>
    </message>
    <message>
        <source>Alarm page list nearest six alarm information,user can ack or clear some alarm information.</source>
        <translation>The alarm page lists the six most recent alarms; the user can acknowledge or clear them.</translation>
    </message>
    <message>
        <source>Alarm history page list all history alarm information.</source>
        <translation>The alarm history page lists all past alarms.</translation>
    </message>
    <message>
        <source>History page list all type history log,user can set filter query.</source>
        <translation>The history page lists the log of every kind; the user can filter it.</translation>
    </message>
    <message>
        <source>USB backup/restore page can backup system parameter file to U disk orupdate system parameter file from U disk</source>
        <translation>The USB backup/restore page backs the system parameter file up to a USB disk or restores it from one.</translation>
    </message>
    <message>
        <source>VACUUM_CHECK_EXPLAIN</source>
        <translation>Vacuum check: the vacuum check parameters of each nozzle, used to tell whether a nozzle holds a component.</translation>
    </message>
    <message>
        <source>Coordinate Set</source>
        <translation>Coordinate settings</translation>
    </message>
    <message>
        <source>Material Stack Origin Set</source>
        <translation>Material stack origin settings</translation>
    </message>
    <message>
        <source>IC Origin Set</source>
        <translation>IC origin settings</translation>
    </message>
    <message>
        <source>Vision Calibrate</source>
        <translation>Vision calibration</translation>
    </message>
    <message>
        <source>WORK_FILE</source>
        <translation>Work files: choose the work file to produce and load it; the production run page opens after loading.</translation>
    </message>
    <message>
        <source>Please save change after edit files.</source>
        <translation>Please save your changes after editing a file.</translation>
    </message>
    <message>
        <source>Please save file after convert.</source>
        <translation>Please save the file after converting.</translation>
    </message>
    <message>
        <source>file convert edit csv page.</source>
        <translation>File conversion: edit the CSV rows.</translation>
    </message>
    <message>
        <source>file convert edit ec page.</source>
        <translation>File conversion: edit the components.</translation>
    </message>
    <message>
        <source>file convert edit st page.</source>
        <translation>File conversion: edit the material stacks.</translation>
    </message>
    <message>
        <source>file convert edit pb page.</source>
        <translation>File conversion: edit the panel boards.</translation>
    </message>
    <message>
        <source>convert file list,constant all csv file.</source>
        <translation>Conversion file list: all CSV files.</translation>
    </message>
    <message>
        <source>Batch Parameters Edit</source>
        <translation>Panel parameters edit</translation>
    </message>
    <message>
        <source>IC Tray Parameters Edit</source>
        <translation>IC tray parameters edit</translation>
    </message>
    <message>
        <source>Mark Point Parameters Edit</source>
        <translation>Mark point parameters edit</translation>
    </message>
    <message>
        <source>Component Parameters Edit</source>
        <translation>Component parameters edit</translation>
    </message>
    <message>
        <source>Material Stack Parameters Edit</source>
        <translation>Material stack parameters edit</translation>
    </message>
    <message>
        <source>SYSTEM_BACKUP_RESTORE</source>
        <translation>System backup/restore: back the system parameters up to a file on this machine, or restore them from that backup.</translation>
    </message>
    <message>
        <source>FILE_VIEW</source>
        <translation>File view: browse the work files and PCB files.</translation>
    </message>
    <message>
        <source>Load in file page can update some pcb file or work file from U disk.</source>
        <translation>The load-in page copies PCB files or work files from a USB disk.</translation>
    </message>
    <message>
        <source>Load out file page can backpup some pcb file or work file to U disk.</source>
        <translation>The load-out page backs PCB files or work files up to a USB disk.</translation>
    </message>
    <message>
        <source>Switch system language.</source>
        <translation>Switch the system language.</translation>
    </message>
    <message>
        <source>Switch system skin.</source>
        <translation>Switch the system skin.</translation>
    </message>
    <message>
        <source>System advance parameters set.</source>
        <translation>Advanced system parameter settings.</translation>
    </message>
    <message>
        <source>Threshold regulate.</source>
        <translation>Threshold adjustment.</translation>
    </message>
    <message>
        <source>System compensate set.</source>
        <translation>System compensation settings.</translation>
    </message>
</context>
<context>
    <name>HubButtons</name>
    <message>
        <source>此页面在本版本中尚未提供</source>
        <translation>This page is not in this version</translation>
    </message>
</context>
<context>
    <name>Machine</name>
    <message>
        <source>无可用的拼板</source>
        <translation>No usable board</translation>
    </message>
    <message>
        <source>退出文件加载将终止贴片机运行</source>
        <translation>Leaving the loaded file will stop the machine&apos;s run</translation>
    </message>
    <message>
        <source>拼板文件错误或拼板序号不在范围内</source>
        <translation>Panel file error or board number out of range</translation>
    </message>
    <message>
        <source>与控制器的连接已断开，机器离线。请检查连接后重新启动系统。</source>
        <translation>The link to the controller is lost and the machine is offline. Check the link, then restart the system.</translation>
    </message>
    <message>
        <source>命令无法生成，未发送给控制器。请检查参数字典 smt_param.db。</source>
        <translation>The command could not be built and was not sent to the controller. Check the parameter dictionary smt_param.db.</translation>
    </message>
    <message>
        <source>控制器没有应答读取请求。请再按一次该键；如果仍然失败，请检查控制器。</source>
        <translation>The controller did not answer the read. Press the key again; if it keeps failing, check the controller.</translation>
    </message>
    <message>
        <source>控制器未应答暂停命令，请检查机器！</source>
        <translation>The controller did not answer the pause command. Check the machine!</translation>
    </message>
    <message>
        <source>控制器未应答停止命令，请检查机器！</source>
        <translation>The controller did not answer the stop command. Check the machine!</translation>
    </message>
</context>
<context>
    <name>MachineComm</name>
    <message>
        <source>Serial port open failure!</source>
        <translation>Serial port open failure!</translation>
    </message>
</context>
<context>
    <name>ProgramFileMgr</name>
    <message>
        <source>CAD 文件的器件数 %1 超过上限 %2，无法转换</source>
        <translation>The CAD file has %1 components, more than the limit of %2. It cannot be converted.</translation>
    </message>
</context>
<context>
    <name>ProgramRunner</name>
    <message>
        <source>程序%1未安装或无法启动</source>
        <translation>Program %1 is not installed or cannot start</translation>
    </message>
    <message>
        <source>程序%1异常退出</source>
        <translation>Program %1 exited abnormally</translation>
    </message>
    <message>
        <source>程序%1执行失败，返回码%2</source>
        <translation>Program %1 failed, exit code %2</translation>
    </message>
    <message>
        <source>程序%1运行超时，已被终止</source>
        <translation>Program %1 took too long and was stopped</translation>
    </message>
</context>
<context>
    <name>ProgramTablesPage</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>X间距</source>
        <translation>X Pitch</translation>
    </message>
    <message>
        <source>Y间距</source>
        <translation>Y Pitch</translation>
    </message>
    <message>
        <source>X数量</source>
        <translation>X Count</translation>
    </message>
    <message>
        <source>Y数量</source>
        <translation>Y Count</translation>
    </message>
    <message>
        <source>X坐标</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y坐标</source>
        <translation>Y</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>RangeTip</name>
    <message>
        <source>参数设置不在范围内</source>
        <translation>Value out of range</translation>
    </message>
</context>
<context>
    <name>StartupSteps</name>
    <message>
        <source>记录数据库 smt.db 已损坏，已改名为 %1 保存，并新建了记录数据库。</source>
        <translation>The record database smt.db was damaged. It was kept as %1 and a new record database was made.</translation>
    </message>
    <message>
        <source>记录数据库 smt.db 无法打开或写入（%1），事件和生产记录可能无法保存。</source>
        <translation>The record database smt.db cannot be opened or written (%1). Events and production records may not be saved.</translation>
    </message>
</context>
<context>
    <name>StatisticMgr</name>
    <message>
        <source>%1 条生产统计记录无法写入 smt.db，已保存到文件 %2。</source>
        <translation>%1 production statistics records could not be written to smt.db. They were saved to the file %2.</translation>
    </message>
    <message>
        <source>%1 条生产统计记录无法写入 smt.db，也无法保存到文件 %2，记录已丢失。</source>
        <translation>%1 production statistics records could not be written to smt.db nor saved to the file %2. They are lost.</translation>
    </message>
</context>
<context>
    <name>TeachingDialog</name>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>IDS_ALARMID_DEFINE_1</source>
        <translation>Controller alarm 1</translation>
    </message>
    <message>
        <source>IDS_ALARMID_DEFINE_1详情</source>
        <extracomment>key</extracomment>
        <translation>The controller reported alarm 1. Check the machine, remove the cause, then acknowledge or clear the alarm.</translation>
    </message>
    <message>
        <source>IDS_ALARMID_DEFINE_2</source>
        <translation>Controller alarm 2</translation>
    </message>
    <message>
        <source>IDS_ALARMID_DEFINE_2详情</source>
        <extracomment>key</extracomment>
        <translation>The controller reported alarm 2. Check the machine, remove the cause, then acknowledge or clear the alarm.</translation>
    </message>
    <message>
        <source>拉针没有复位</source>
        <translation>Pin not reset</translation>
    </message>
    <message>
        <source>拉针没有复位详情</source>
        <extracomment>key</extracomment>
        <translation>The pin did not return to its reset position. Check the pin mechanism and its sensor, then reset the machine.</translation>
    </message>
    <message>
        <source>料栈没有吸到物料</source>
        <translation>Nothing picked up at the stack</translation>
    </message>
    <message>
        <source>料栈没有吸到物料详情</source>
        <extracomment>key</extracomment>
        <translation>The nozzle picked up nothing at the stack. Check that the stack holds components, its pick position and the nozzle vacuum.</translation>
    </message>
    <message>
        <source>取料不良</source>
        <translation>Bad pick</translation>
    </message>
    <message>
        <source>取料不良详情</source>
        <extracomment>key</extracomment>
        <translation>The component was not picked up properly. Check the nozzle, the stack&apos;s pick position and the feeding.</translation>
    </message>
    <message>
        <source>机器视觉校正超时</source>
        <translation>Vision correction timed out</translation>
    </message>
    <message>
        <source>机器视觉校正超时详情</source>
        <extracomment>key</extracomment>
        <translation>The vision correction did not finish in time. Check the camera and the light, then run again.</translation>
    </message>
    <message>
        <source>没有回原点</source>
        <translation>Not homed</translation>
    </message>
    <message>
        <source>没有回原点详情</source>
        <extracomment>key</extracomment>
        <translation>The machine has not been homed and cannot run. Reset the machine to its origin first.</translation>
    </message>
    <message>
        <source>机器超出X方向坐标最大值</source>
        <translation>X coordinate above its maximum</translation>
    </message>
    <message>
        <source>机器超出X方向坐标最大值详情</source>
        <extracomment>key</extracomment>
        <translation>The X coordinate is beyond the maximum travel. Check the program coordinates and the machine coordinate settings.</translation>
    </message>
    <message>
        <source>机器超出X方向坐标最小值</source>
        <translation>X coordinate below its minimum</translation>
    </message>
    <message>
        <source>机器超出X方向坐标最小值详情</source>
        <extracomment>key</extracomment>
        <translation>The X coordinate is below the minimum travel. Check the program coordinates and the machine coordinate settings.</translation>
    </message>
    <message>
        <source>机器超出Y方向坐标最大值</source>
        <translation>Y coordinate above its maximum</translation>
    </message>
    <message>
        <source>机器超出Y方向坐标最大值详情</source>
        <extracomment>key</extracomment>
        <translation>The Y coordinate is beyond the maximum travel. Check the program coordinates and the machine coordinate settings.</translation>
    </message>
    <message>
        <source>机器超出Y方向坐标最小值</source>
        <translation>Y coordinate below its minimum</translation>
    </message>
    <message>
        <source>机器超出Y方向坐标最小值详情</source>
        <extracomment>key</extracomment>
        <translation>The Y coordinate is below the minimum travel. Check the program coordinates and the machine coordinate settings.</translation>
    </message>
    <message>
        <source>机器器件缓存满</source>
        <translation>Component buffer of the machine full</translation>
    </message>
    <message>
        <source>机器器件缓存满详情</source>
        <extracomment>key</extracomment>
        <translation>The machine&apos;s component buffer is full and takes no further component data for now. Wait until the components in it have been placed.</translation>
    </message>
    <message>
        <source>IDS_ALARMID_DEFINE_13</source>
        <translation>Controller alarm 13</translation>
    </message>
    <message>
        <source>IDS_ALARMID_DEFINE_13详情</source>
        <extracomment>key</extracomment>
        <translation>The controller reported alarm 13. Check the machine, remove the cause, then acknowledge or clear the alarm.</translation>
    </message>
    <message>
        <source>Z_NOT_BACK_ORIGIN</source>
        <translation>Z axis not back at its origin</translation>
    </message>
    <message>
        <source>Z_NOT_BACK_ORIGIN详情</source>
        <extracomment>key</extracomment>
        <translation>The Z axis did not return to its origin. Check the Z motor and its origin sensor, then reset the machine.</translation>
    </message>
    <message>
        <source>X_AXIS_LOSE_STEP</source>
        <translation>X axis lost steps</translation>
    </message>
    <message>
        <source>X_AXIS_LOSE_STEP详情</source>
        <extracomment>key</extracomment>
        <translation>The X axis lost steps; its position may be wrong. Check the X motor, the drive and the speed settings, then reset the machine.</translation>
    </message>
    <message>
        <source>Y_AXIS_LOSE_STEP</source>
        <translation>Y axis lost steps</translation>
    </message>
    <message>
        <source>Y_AXIS_LOSE_STEP详情</source>
        <extracomment>key</extracomment>
        <translation>The Y axis lost steps; its position may be wrong. Check the Y motor, the drive and the speed settings, then reset the machine.</translation>
    </message>
    <message>
        <source>X_CODER_ERROR</source>
        <translation>X encoder error</translation>
    </message>
    <message>
        <source>X_CODER_ERROR详情</source>
        <extracomment>key</extracomment>
        <translation>X encoder error. Check the X encoder and its wiring.</translation>
    </message>
    <message>
        <source>Y_CODER_ERROR</source>
        <translation>Y encoder error</translation>
    </message>
    <message>
        <source>Y_CODER_ERROR详情</source>
        <extracomment>key</extracomment>
        <translation>Y encoder error. Check the Y encoder and its wiring.</translation>
    </message>
    <message>
        <source>机器离线</source>
        <translation>Machine offline</translation>
    </message>
    <message>
        <source>机器离线详情</source>
        <extracomment>key</extracomment>
        <translation>The machine is offline: there is no link to the controller. Check the serial cable and the controller&apos;s power, then restart the system.</translation>
    </message>
    <message>
        <source>上视摄像机打开失败</source>
        <translation>Up-looking camera cannot be opened</translation>
    </message>
    <message>
        <source>上视摄像机打开失败详情</source>
        <extracomment>key</extracomment>
        <translation>The up-looking camera cannot be opened. Check its connection, then close this program and start it again.</translation>
    </message>
    <message>
        <source>下视摄像机打开失败</source>
        <translation>Down-looking camera cannot be opened</translation>
    </message>
    <message>
        <source>下视摄像机打开失败详情</source>
        <extracomment>key</extracomment>
        <translation>The down-looking camera cannot be opened. Check its connection, then close this program and start it again.</translation>
    </message>
    <message>
        <source>串口打开失败</source>
        <translation>Serial port cannot be opened</translation>
    </message>
    <message>
        <source>串口打开失败详情</source>
        <extracomment>key</extracomment>
        <translation>The serial port cannot be opened. Check the port settings (serial.ini) and the serial cable.</translation>
    </message>
    <message>
        <source>工作文件没有加载</source>
        <translation>No work file loaded</translation>
    </message>
    <message>
        <source>工作文件没有加载详情</source>
        <extracomment>key</extracomment>
        <translation>No work file is loaded, so the machine cannot run. Load a work file on the work file page.</translation>
    </message>
    <message>
        <source>PCB坐标没有校准</source>
        <translation>PCB coordinates not calibrated</translation>
    </message>
    <message>
        <source>PCB坐标没有校准详情</source>
        <extracomment>key</extracomment>
        <translation>The PCB coordinates are not calibrated. Calibrate the PCB first.</translation>
    </message>
    <message>
        <source>PCB坐标超出范围</source>
        <translation>PCB coordinates out of range</translation>
    </message>
    <message>
        <source>PCB坐标超出范围详情</source>
        <extracomment>key</extracomment>
        <translation>The PCB coordinates fall outside the machine&apos;s travel. Check the PCB calibration points and the program coordinates.</translation>
    </message>
    <message>
        <source>机器原点校正失败</source>
        <translation>Machine origin calibration failed</translation>
    </message>
    <message>
        <source>机器原点校正失败详情</source>
        <extracomment>key</extracomment>
        <translation>The machine origin calibration failed. Check the origin sensors and the vision settings, then calibrate again.</translation>
    </message>
    <message>
        <source>机器无应答</source>
        <translation>Machine does not answer</translation>
    </message>
    <message>
        <source>机器无应答详情</source>
        <extracomment>key</extracomment>
        <translation>The machine did not answer in time. Check the serial link and the controller.</translation>
    </message>
    <message>
        <source>器件图像处理：没有找到目标器件</source>
        <translation>Component image: target component not found</translation>
    </message>
    <message>
        <source>器件图像处理：没有找到目标器件详情</source>
        <extracomment>key</extracomment>
        <translation>Image processing found no component. Check that the nozzle holds a component, the light and the vision threshold.</translation>
    </message>
    <message>
        <source>器件目标尺寸与实际不符</source>
        <translation>Component size does not match its target</translation>
    </message>
    <message>
        <source>器件目标尺寸与实际不符详情</source>
        <extracomment>key</extracomment>
        <translation>The measured component size differs from its target size. Check the component size settings and the pick.</translation>
    </message>
    <message>
        <source>摄像头图像读取失败</source>
        <translation>Camera image cannot be read</translation>
    </message>
    <message>
        <source>摄像头图像读取失败详情</source>
        <extracomment>key</extracomment>
        <translation>The camera image cannot be read. Check the camera connection, then close this program and start it again.</translation>
    </message>
    <message>
        <source>机器紧急停止</source>
        <translation>Machine emergency stop</translation>
    </message>
    <message>
        <source>机器紧急停止详情</source>
        <extracomment>key</extracomment>
        <translation>The machine made an emergency stop. Once the danger is removed, release the emergency stop button and reset the machine.</translation>
    </message>
    <message>
        <source>机器异常代码</source>
        <translation>Machine fault code</translation>
    </message>
    <message>
        <source>机器异常代码详情</source>
        <extracomment>key</extracomment>
        <translation>The controller reported a fault code. Note the code and check the machine.</translation>
    </message>
    <message>
        <source>料栈X坐标超出行程</source>
        <translation>Stack X coordinate beyond travel</translation>
    </message>
    <message>
        <source>料栈X坐标超出行程详情</source>
        <extracomment>key</extracomment>
        <translation>The X coordinate of the stack in brackets is beyond the machine&apos;s travel. Check that stack&apos;s coordinates.</translation>
    </message>
    <message>
        <source>料栈Y坐标超出行程</source>
        <translation>Stack Y coordinate beyond travel</translation>
    </message>
    <message>
        <source>料栈Y坐标超出行程详情</source>
        <extracomment>key</extracomment>
        <translation>The Y coordinate of the stack in brackets is beyond the machine&apos;s travel. Check that stack&apos;s coordinates.</translation>
    </message>
    <message>
        <source>未定义</source>
        <translation>Undefined</translation>
    </message>
    <message>
        <source>启动机器</source>
        <translation>Machine started</translation>
    </message>
    <message>
        <source>停止机器</source>
        <translation>Machine stopped</translation>
    </message>
    <message>
        <source>运行状态: </source>
        <translation>Run state: </translation>
    </message>
    <message>
        <source>正在运行</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>是否已处理急停: </source>
        <translation>Emergency stop handled: </translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>运行速度</source>
        <translation>Run speed</translation>
    </message>
    <message>
        <source>启动系统</source>
        <translation>System started</translation>
    </message>
    <message>
        <source>重新启动系统</source>
        <translation>System restarted</translation>
    </message>
    <message>
        <source>签收报警</source>
        <translation>Alarm acknowledged</translation>
    </message>
    <message>
        <source>清除报警</source>
        <translation>Alarm cleared</translation>
    </message>
    <message>
        <source>清除统计记录</source>
        <translation>Statistics cleared</translation>
    </message>
    <message>
        <source>清除历史记录</source>
        <translation>History cleared</translation>
    </message>
    <message>
        <source>关闭系统</source>
        <translation>System closed</translation>
    </message>
    <message>
        <source>导入工作文件</source>
        <translation>Work file loaded</translation>
    </message>
    <message>
        <source>停止导入工作文件</source>
        <translation>Work file unloaded</translation>
    </message>
    <message>
        <source>其他2</source>
        <translation>Other 2</translation>
    </message>
    <message>
        <source>其他3</source>
        <translation>Other 3</translation>
    </message>
    <message>
        <source>其他4</source>
        <translation>Other 4</translation>
    </message>
    <message>
        <source>其他5</source>
        <translation>Other 5</translation>
    </message>
    <message>
        <source>其他6</source>
        <translation>Other 6</translation>
    </message>
    <message>
        <source>其他7</source>
        <translation>Other 7</translation>
    </message>
    <message>
        <source>其他8</source>
        <translation>Other 8</translation>
    </message>
    <message>
        <source>其他9</source>
        <translation>Other 9</translation>
    </message>
    <message>
        <source>参数未定义</source>
        <translation>Parameter not defined</translation>
    </message>
    <message>
        <source>串口通信对象创建失败</source>
        <translation>Serial link object could not be created</translation>
    </message>
    <message>
        <source>无串口</source>
        <translation>No serial port</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>器件X偏移超出范围</source>
        <translation>Component X offset out of range</translation>
    </message>
    <message>
        <source>器件Y偏移超出范围</source>
        <translation>Component Y offset out of range</translation>
    </message>
    <message>
        <source>器件高度超出范围</source>
        <translation>Component height out of range</translation>
    </message>
    <message>
        <source>器件角度超出范围</source>
        <translation>Component angle out of range</translation>
    </message>
    <message>
        <source>器件料栈超出范围</source>
        <translation>Component stack out of range</translation>
    </message>
    <message>
        <source>器件贴头超出范围</source>
        <translation>Component head out of range</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>manintancer</source>
        <translation>Maintainer</translation>
    </message>
    <message>
        <source>manager</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>记录数据库无法写入</source>
        <translation>Record database cannot be written</translation>
    </message>
    <message>
        <source>记录数据库 smt.db 无法打开或写入，或已损坏并被新文件替换。请检查存储器。</source>
        <translation>The record database smt.db cannot be opened or written, or it was damaged and replaced by a new file. Check the storage.</translation>
    </message>
</context>
<context>
    <name>dlgMachineCheck</name>
    <message>
        <source>全自动视觉贴片机</source>
        <translation>Automatic Vision Pick-and-Place Machine</translation>
    </message>
    <message>
        <source>Machine Checking</source>
        <translation>Machine Checking</translation>
    </message>
    <message>
        <source>initializing</source>
        <translation>Initializing</translation>
    </message>
    <message>
        <source>参数数据库 smt_param.db 缺失或为空，机器参数和命令无法识别。请恢复该文件后重新启动程序。</source>
        <translation>The parameter database smt_param.db is missing or empty, so the machine parameters and commands are unknown. Restore the file, then restart the program.</translation>
    </message>
</context>
</TS>
