<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans" sourcelanguage="en">
<context>
    <name>Tidvex</name>
    <message>
        <source>Settings…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Quit Tidvex</source>
        <translation>退出 Tidvex</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Could Not Reveal the Item</source>
        <translation>无法显示该项目</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>好</translation>
    </message>
    <message>
        <source>Scanning for related files...</source>
        <translation>正在扫描相关文件...</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>取消全选</translation>
    </message>
    <message>
        <source>No Related Files</source>
        <translation>没有相关文件</translation>
    </message>
    <message>
        <source>Removal Failed</source>
        <translation>移除失败</translation>
    </message>
    <message>
        <source>Search apps</source>
        <translation>搜索应用</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Loading installed apps...</source>
        <translation>正在载入已安装的应用...</translation>
    </message>
    <message>
        <source>No Apps Found</source>
        <translation>未找到应用</translation>
    </message>
    <message>
        <source>Could not find any installed applications.</source>
        <translation>找不到任何已安装的应用程序。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Select an App</source>
        <translation>选择应用</translation>
    </message>
    <message>
        <source>Select an app from the list to see all its related files across your system.</source>
        <translation>从列表中选择一个应用，查看它在系统中的所有相关文件。</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>应用程序</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Reveal in Finder</source>
        <translation>在 Finder 中显示</translation>
    </message>
    <message>
        <source>Remove this file</source>
        <translation>移除此文件</translation>
    </message>
    <message>
        <source>This will move this file to the Trash. A file that needs administrator rights to remove is deleted permanently.</source>
        <translation>此操作会将该文件移到废纸篓。需要管理员权限才能移除的文件将被永久删除。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Filter files</source>
        <translation>筛选文件</translation>
    </message>
    <message>
        <source>Not Scanned</source>
        <translation>尚未扫描</translation>
    </message>
    <message>
        <source>Run a scan to analyze this category.</source>
        <translation>运行扫描以分析此类别。</translation>
    </message>
    <message>
        <source>Scan Now</source>
        <translation>立即扫描</translation>
    </message>
    <message>
        <source>All Clean</source>
        <translation>无需清理</translation>
    </message>
    <message>
        <source>No junk files found in this category.</source>
        <translation>此类别中未发现垃圾文件。</translation>
    </message>
    <message>
        <source>This will permanently delete the selected files. This cannot be undone.</source>
        <translation>此操作将永久删除所选文件。此操作无法撤销。</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>清理</translation>
    </message>
    <message>
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Tidvex</source>
        <translation>Tidvex</translation>
    </message>
    <message>
        <source>System Monitor</source>
        <translation>系统监视器</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>实时</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>内存</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>磁盘</translation>
    </message>
    <message>
        <source>Open Tidvex</source>
        <translation>打开 Tidvex</translation>
    </message>
    <message>
        <source>Select all in this category</source>
        <translation>全选此类别</translation>
    </message>
    <message>
        <source>CLEANING</source>
        <translation>正在清理</translation>
    </message>
    <message>
        <source>Cleaning…</source>
        <translation>正在清理…</translation>
    </message>
    <message>
        <source>SCANNING</source>
        <translation>正在扫描</translation>
    </message>
    <message>
        <source>Scanning your Mac</source>
        <translation>正在扫描您的 Mac</translation>
    </message>
    <message>
        <source>USED</source>
        <translation>已使用</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>存储空间</translation>
    </message>
    <message>
        <source>Smart Scan</source>
        <translation>智能扫描</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>已使用</translation>
    </message>
    <message>
        <source>Junk</source>
        <translation>垃圾文件</translation>
    </message>
    <message>
        <source>Purgeable</source>
        <translation>可清除</translation>
    </message>
    <message>
        <source>Storage composition</source>
        <translation>存储空间构成</translation>
    </message>
    <message>
        <source>total</source>
        <translation>总计</translation>
    </message>
    <message>
        <source>Suggested for you</source>
        <translation>为您推荐</translation>
    </message>
    <message>
        <source>Found so far</source>
        <translation>目前已发现</translation>
    </message>
    <message>
        <source>Your Mac is clean</source>
        <translation>您的 Mac 很干净</translation>
    </message>
    <message>
        <source>found</source>
        <translation>已发现</translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation>再次扫描</translation>
    </message>
    <message>
        <source>By category</source>
        <translation>按类别</translation>
    </message>
    <message>
        <source>freed</source>
        <translation>已释放</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Full Disk Access required</source>
        <translation>需要 Full Disk Access</translation>
    </message>
    <message>
        <source>1-tap setup. We&apos;ll auto-retry what failed.</source>
        <translation>一键设置。我们会自动重试失败的操作。</translation>
    </message>
    <message>
        <source>Set up</source>
        <translation>立即设置</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Select a category from the sidebar to get started.</source>
        <translation>从边栏中选择一个类别即可开始。</translation>
    </message>
    <message>
        <source>Couldn&apos;t clean everything</source>
        <translation>未能全部清理</translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation>Full Disk Access</translation>
    </message>
    <message>
        <source>Privacy &amp; Security → Full Disk Access</source>
        <translation>Privacy &amp; Security → Full Disk Access</translation>
    </message>
    <message>
        <source>What&apos;s inside</source>
        <translation>功能一览</translation>
    </message>
    <message>
        <source>Three things, done well.</source>
        <translation>三件事，件件做好。</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Permission granted</source>
        <translation>已获得权限</translation>
    </message>
    <message>
        <source>One permission, then we&apos;re done</source>
        <translation>只需一项权限，即可完成</translation>
    </message>
    <message>
        <source>Tidvex can now reach the locations macOS protects by default.</source>
        <translation>Tidvex 现在可以访问 macOS 默认保护的位置。</translation>
    </message>
    <message>
        <source>macOS hides certain folders from every app until you say otherwise. We need them to find caches and uninstall cleanly.</source>
        <translation>除非您另行允许，macOS 会对所有应用隐藏某些文件夹。我们需要访问它们，才能找到缓存并彻底卸载应用。</translation>
    </message>
    <message>
        <source>All set — moving you to the next step.</source>
        <translation>一切就绪 — 正在进入下一步。</translation>
    </message>
    <message>
        <source>Reopen Settings</source>
        <translation>重新打开设置</translation>
    </message>
    <message>
        <source>Open Settings &amp; reveal Tidvex</source>
        <translation>打开设置并显示 Tidvex</translation>
    </message>
    <message>
        <source>Reveal app again</source>
        <translation>再次显示应用</translation>
    </message>
    <message>
        <source>Reset permissions</source>
        <translation>重置权限</translation>
    </message>
    <message>
        <source>Tip: drag the icon on the left straight into the list.</source>
        <translation>提示：将左侧的图标直接拖入列表。</translation>
    </message>
    <message>
        <source>You&apos;re ready</source>
        <translation>准备就绪</translation>
    </message>
    <message>
        <source>Ready when you are</source>
        <translation>随时可以开始</translation>
    </message>
    <message>
        <source>Hit Start to run your first Smart Scan.</source>
        <translation>点按“开始”运行您的首次智能扫描。</translation>
    </message>
    <message>
        <source>Some features will be limited without Full Disk Access. You can grant it later in Settings.</source>
        <translation>没有 Full Disk Access，部分功能将受到限制。您可以稍后在设置中授予。</translation>
    </message>
    <message>
        <source>Reclaim your Mac</source>
        <translation>为您的 Mac 腾出空间</translation>
    </message>
    <message>
        <source>Apple sells you small disks. We help you keep them clean.</source>
        <translation>Apple 卖给您的磁盘容量不大。我们帮您让它们保持整洁。</translation>
    </message>
    <message>
        <source>Scan for Orphans</source>
        <translation>扫描孤立文件</translation>
    </message>
    <message>
        <source>Scanning for orphaned files...</source>
        <translation>正在扫描孤立文件...</translation>
    </message>
    <message>
        <source>No Orphaned Files</source>
        <translation>没有孤立文件</translation>
    </message>
    <message>
        <source>No leftover files from uninstalled apps were found.</source>
        <translation>未发现已卸载应用的残留文件。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Some files could not be removed</source>
        <translation>部分文件无法移除</translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation>复制路径</translation>
    </message>
    <message>
        <source>Always Ignore</source>
        <translation>始终忽略</translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation>永久删除</translation>
    </message>
    <message>
        <source>Drag this icon into the Full Disk Access list in System Settings.</source>
        <translation>将此图标拖到 System Settings 中的 Full Disk Access 列表。</translation>
    </message>
    <message>
        <source>Tidvex.app</source>
        <translation>Tidvex.app</translation>
    </message>
    <message>
        <source>Drag to the Settings list</source>
        <translation>拖到设置中的列表</translation>
    </message>
    <message>
        <source>Retrying the operation now.</source>
        <translation>正在重试操作。</translation>
    </message>
    <message>
        <source>macOS applies Full Disk Access when Tidvex starts again. Relaunch to finish — takes a second.</source>
        <translation>macOS 会在 Tidvex 再次启动时应用 Full Disk Access。重新启动即可完成 — 只需一秒钟。</translation>
    </message>
    <message>
        <source>Or drag the icon on the left straight into Settings.</source>
        <translation>或将左侧的图标直接拖入设置。</translation>
    </message>
    <message>
        <source>Turn on Tidvex</source>
        <translation>启用 Tidvex</translation>
    </message>
    <message>
        <source>Toggle the row that appears.</source>
        <translation>打开出现的那一行的开关。</translation>
    </message>
    <message>
        <source>Authenticate</source>
        <translation>验证身份</translation>
    </message>
    <message>
        <source>Touch ID or password.</source>
        <translation>Touch ID 或密码。</translation>
    </message>
    <message>
        <source>We auto-retry — no need to come back.</source>
        <translation>我们会自动重试 — 无需返回。</translation>
    </message>
    <message>
        <source>Watching for permission change…</source>
        <translation>正在等待权限更改…</translation>
    </message>
    <message>
        <source>Hide help</source>
        <translation>隐藏帮助</translation>
    </message>
    <message>
        <source>Tidvex not in the list?</source>
        <translation>列表中没有 Tidvex？</translation>
    </message>
    <message>
        <source>Try this if Tidvex doesn&apos;t appear:</source>
        <translation>如果 Tidvex 没有出现，请尝试：</translation>
    </message>
    <message>
        <source>Reveal app</source>
        <translation>显示应用</translation>
    </message>
    <message>
        <source>Drag Tidvex.app into the list</source>
        <translation>将 Tidvex.app 拖入列表</translation>
    </message>
    <message>
        <source>Reset + reprompt</source>
        <translation>重置 + 重新请求</translation>
    </message>
    <message>
        <source>Clear stale TCC entry</source>
        <translation>清除过期的 TCC 条目</translation>
    </message>
    <message>
        <source>Skip for now</source>
        <translation>暂时跳过</translation>
    </message>
    <message>
        <source>Relaunch Tidvex</source>
        <translation>重新启动 Tidvex</translation>
    </message>
    <message>
        <source>I granted it — retry</source>
        <translation>我已授权 — 重试</translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation>已获得访问权限</translation>
    </message>
    <message>
        <source>Free, open-source macOS app manager.</source>
        <translation>免费、开源的 macOS 应用管理工具。</translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation>源代码</translation>
    </message>
    <message>
        <source>Report an Issue</source>
        <translation>报告问题</translation>
    </message>
    <message>
        <source>File Discovery</source>
        <translation>文件查找</translation>
    </message>
    <message>
        <source>Skip hidden files during scan</source>
        <translation>扫描时跳过隐藏文件</translation>
    </message>
    <message>
        <source>Large Files</source>
        <translation>大文件</translation>
    </message>
    <message>
        <source>Excluded Folders</source>
        <translation>排除的文件夹</translation>
    </message>
    <message>
        <source>Files inside these folders are skipped from the Large &amp; Old Files scan (Downloads, Documents, Desktop).</source>
        <translation>“大型和旧文件”扫描会跳过这些文件夹中的文件（Downloads、Documents、Desktop）。</translation>
    </message>
    <message>
        <source>Remove from exclusions</source>
        <translation>从排除列表中移除</translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation>添加文件夹…</translation>
    </message>
    <message>
        <source>Orphan Finder</source>
        <translation>孤立文件查找</translation>
    </message>
    <message>
        <source>Forget Ignored</source>
        <translation>清空忽略列表</translation>
    </message>
    <message>
        <source>Ignored files won&apos;t appear in future orphan scans.</source>
        <translation>已忽略的文件不会出现在以后的孤立文件扫描中。</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>Launch Tidvex at login</source>
        <translation>登录时启动 Tidvex</translation>
    </message>
    <message>
        <source>App Scanning</source>
        <translation>应用扫描</translation>
    </message>
    <message>
        <source>Search sensitivity</source>
        <translation>搜索灵敏度</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Restart Tidvex to apply the selected language.</source>
        <translation>重新启动 Tidvex 以应用所选语言。</translation>
    </message>
    <message>
        <source>Relaunch Now</source>
        <translation>立即重新启动</translation>
    </message>
    <message>
        <source>Show system monitor in menu bar</source>
        <translation>在菜单栏中显示系统监视器</translation>
    </message>
    <message>
        <source>Live CPU, memory, and disk meters in the menu bar. Tidvex keeps running in the background while this is on.</source>
        <translation>在菜单栏中实时显示 CPU、内存和磁盘指标。开启此项时，Tidvex 会在后台持续运行。</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>Play sound effects</source>
        <translation>播放音效</translation>
    </message>
    <message>
        <source>Safety</source>
        <translation>安全</translation>
    </message>
    <message>
        <source>Confirm before deleting files</source>
        <translation>删除文件前确认</translation>
    </message>
    <message>
        <source>Automatic Scanning</source>
        <translation>自动扫描</translation>
    </message>
    <message>
        <source>Enable scheduled scanning</source>
        <translation>启用定时扫描</translation>
    </message>
    <message>
        <source>Scan interval</source>
        <translation>扫描间隔</translation>
    </message>
    <message>
        <source>Auto-clean after scan</source>
        <translation>扫描后自动清理</translation>
    </message>
    <message>
        <source>Notify on completion</source>
        <translation>完成时通知</translation>
    </message>
    <message>
        <source>Last run</source>
        <translation>上次运行</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>减少</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>增加</translation>
    </message>
    <message>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Cleaning</source>
        <translation>清理</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>计划</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>概览</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>仪表板</translation>
    </message>
    <message>
        <source>Space Lens</source>
        <translation>空间透镜</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>应用程序</translation>
    </message>
    <message>
        <source>App Uninstaller</source>
        <translation>应用卸载器</translation>
    </message>
    <message>
        <source>Orphaned Files</source>
        <translation>孤立文件</translation>
    </message>
    <message>
        <source>Cleanup</source>
        <translation>清理</translation>
    </message>
    <message>
        <source>Ready to clean</source>
        <translation>可以清理</translation>
    </message>
    <message>
        <source>Limited access</source>
        <translation>访问受限</translation>
    </message>
    <message>
        <source>Fix</source>
        <translation>修复</translation>
    </message>
    <message>
        <source>Fix permission</source>
        <translation>修复权限</translation>
    </message>
    <message>
        <source>Full Disk Access granted</source>
        <translation>已授予 Full Disk Access</translation>
    </message>
    <message>
        <source>Grant FDA in Settings</source>
        <translation>在设置中授予 FDA</translation>
    </message>
    <message numerus="yes">
        <source>%d smaller items</source>
        <translation>
            <numerusform>%d 个较小的项目</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %@</source>
        <translation>已选择：%@</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>未选择任何项目</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>重新扫描</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>移到废纸篓</translation>
    </message>
    <message numerus="yes">
        <source>Move %d items (%@) to the Trash?</source>
        <translation>
            <numerusform>要将 %d 个项目（%@）移到废纸篓吗？</numerusform>
        </translation>
    </message>
    <message>
        <source>Items can be restored from the Trash.</source>
        <translation>可以从废纸篓中恢复这些项目。</translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation>访问被拒绝</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>正在扫描…</translation>
    </message>
    <message>
        <source>Stop Scan</source>
        <translation>停止扫描</translation>
    </message>
    <message>
        <source>See what&apos;s taking up space. Scan a folder to map its contents as bubbles you can explore and clean.</source>
        <translation>查看是什么占用了空间。扫描一个文件夹，将其内容绘制成可以浏览和清理的气泡图。</translation>
    </message>
    <message>
        <source>Scan Home Folder</source>
        <translation>扫描个人文件夹</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>选择文件夹…</translation>
    </message>
    <message>
        <source>Couldn&apos;t move some items to the Trash</source>
        <translation>部分项目无法移到废纸篓</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>系统默认</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation>繁体中文</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>越南语</translation>
    </message>
    <message>
        <source>Scan everything at once</source>
        <translation>一次扫描全部内容</translation>
    </message>
    <message>
        <source>System Junk</source>
        <translation>系统垃圾</translation>
    </message>
    <message>
        <source>System caches, logs, and temporary files</source>
        <translation>系统缓存、日志和临时文件</translation>
    </message>
    <message>
        <source>User Cache</source>
        <translation>用户缓存</translation>
    </message>
    <message>
        <source>Application caches and browser data</source>
        <translation>应用缓存和浏览器数据</translation>
    </message>
    <message>
        <source>AI Apps</source>
        <translation>AI 应用</translation>
    </message>
    <message>
        <source>Local AI app logs, caches, and optional history</source>
        <translation>本地 AI 应用的日志、缓存和可选的历史记录</translation>
    </message>
    <message>
        <source>Mail Files</source>
        <translation>邮件文件</translation>
    </message>
    <message>
        <source>Downloaded mail attachments</source>
        <translation>已下载的邮件附件</translation>
    </message>
    <message>
        <source>Trash Bins</source>
        <translation>废纸篓</translation>
    </message>
    <message>
        <source>Files in your Trash</source>
        <translation>废纸篓中的文件</translation>
    </message>
    <message>
        <source>Large &amp; Old Files</source>
        <translation>大型和旧文件</translation>
    </message>
    <message>
        <source>Files over 100 MB or older than 1 year</source>
        <translation>大于 100 MB 或超过 1 年的文件</translation>
    </message>
    <message>
        <source>Purgeable Space</source>
        <translation>可清除空间</translation>
    </message>
    <message>
        <source>Reserved by macOS - freed automatically when space is needed</source>
        <translation>由 macOS 保留 - 需要空间时自动释放</translation>
    </message>
    <message>
        <source>Xcode Junk</source>
        <translation>Xcode 垃圾</translation>
    </message>
    <message>
        <source>Derived data, archives, and simulators</source>
        <translation>派生数据、归档和模拟器</translation>
    </message>
    <message>
        <source>Brew Cache</source>
        <translation>Brew 缓存</translation>
    </message>
    <message>
        <source>Homebrew download cache</source>
        <translation>Homebrew 下载缓存</translation>
    </message>
    <message>
        <source>Node Cache</source>
        <translation>Node 缓存</translation>
    </message>
    <message>
        <source>npm, yarn, and pnpm download caches</source>
        <translation>npm、yarn 和 pnpm 下载缓存</translation>
    </message>
    <message>
        <source>Docker Cache</source>
        <translation>Docker 缓存</translation>
    </message>
    <message>
        <source>Docker images, containers, and build cache</source>
        <translation>Docker 镜像、容器和构建缓存</translation>
    </message>
    <message>
        <source>Every Hour</source>
        <translation>每小时</translation>
    </message>
    <message>
        <source>Every 3 Hours</source>
        <translation>每 3 小时</translation>
    </message>
    <message>
        <source>Every 6 Hours</source>
        <translation>每 6 小时</translation>
    </message>
    <message>
        <source>Every 12 Hours</source>
        <translation>每 12 小时</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>每周</translation>
    </message>
    <message>
        <source>Every 2 Weeks</source>
        <translation>每 2 周</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>每月</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>从不</translation>
    </message>
    <message>
        <source>Strict</source>
        <translation>严格</translation>
    </message>
    <message>
        <source>Exact bundle ID and name matches only. Safest option.</source>
        <translation>仅匹配完全相同的 bundle ID 和名称。最安全的选项。</translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation>增强</translation>
    </message>
    <message>
        <source>Includes partial name matching and bundle ID components.</source>
        <translation>包括部分名称匹配和 bundle ID 组成部分。</translation>
    </message>
    <message>
        <source>Deep</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Includes company name, entitlements, and team identifier matching.</source>
        <translation>包括公司名称、权限和团队标识符匹配。</translation>
    </message>
    <message>
        <source>CPU %lld%%</source>
        <translation>CPU %lld%%</translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access</source>
        <translation>
            <numerusform>%lld 个项目需要 Full Disk Access</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Uninstalling %@: %lld file(s) need Full Disk Access</source>
        <translation>
            <numerusform>正在卸载 %@：%lld 个文件需要 Full Disk Access</numerusform>
        </translation>
    </message>
    <message>
        <source>Grant Full Disk Access</source>
        <translation>授予 Full Disk Access</translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access to remove. Tap Grant Access to fix in one step.</source>
        <translation>
            <numerusform>%lld 个项目需要 Full Disk Access 才能移除。点按“授予访问权限”即可一步修复。</numerusform>
        </translation>
    </message>
    <message>
        <source> and %lld more</source>
        <translation> 及另外 %lld 项</translation>
    </message>
    <message>
        <source>Couldn&apos;t remove %@%@. They may be in use or protected by macOS.</source>
        <translation>无法移除 %@%@。它们可能正在使用中或受 macOS 保护。</translation>
    </message>
    <message>
        <source>Found %@ of junk files.</source>
        <translation>发现 %@ 垃圾文件。</translation>
    </message>
    <message>
        <source>Orphaned Files (%lld)</source>
        <translation>孤立文件（%lld）</translation>
    </message>
    <message>
        <source>Ignore Selected (%lld)</source>
        <translation>忽略所选项（%lld）</translation>
    </message>
    <message>
        <source>Remove Selected (%lld)</source>
        <translation>移除所选项（%lld）</translation>
    </message>
    <message numerus="yes">
        <source>Delete %lld item(s) permanently?</source>
        <translation>
            <numerusform>要永久删除 %lld 个项目吗？</numerusform>
        </translation>
    </message>
    <message>
        <source>This will permanently delete this file. This action cannot be undone.</source>
        <translation>此操作将永久删除该文件。此操作无法撤销。</translation>
    </message>
    <message>
        <source>Minimum size: %lld MB</source>
        <translation>最小文件大小：%lld MB</translation>
    </message>
    <message numerus="yes">
        <source>Files older than: %lld months</source>
        <translation>
            <numerusform>文件早于：%lld 个月前</numerusform>
        </translation>
    </message>
    <message>
        <source>Ignored orphans: %lld</source>
        <translation>已忽略的孤立文件：%lld</translation>
    </message>
    <message numerus="yes">
        <source>%d items</source>
        <translation>
            <numerusform>%d 个项目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld files</source>
        <translation>
            <numerusform>%lld 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remove %lld files (%@)</source>
        <translation>
            <numerusform>移除 %lld 个文件（%@）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking %lld locations...</source>
        <translation>
            <numerusform>正在检查 %lld 个位置...</numerusform>
        </translation>
    </message>
    <message>
        <source>No additional files found for %@.</source>
        <translation>未找到 %@ 的其他文件。</translation>
    </message>
    <message>
        <source>Remove %@?</source>
        <translation>要移除 %@ 吗？</translation>
    </message>
    <message>
        <source>Installed Apps (%lld)</source>
        <translation>已安装的应用（%lld）</translation>
    </message>
    <message>
        <source>Caches</source>
        <translation>缓存</translation>
    </message>
    <message>
        <source>Application Support</source>
        <translation>应用程序支持</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Containers</source>
        <translation>容器</translation>
    </message>
    <message>
        <source>Launch Agents</source>
        <translation>启动代理</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>其他文件</translation>
    </message>
    <message numerus="yes">
        <source>%lld items · %@</source>
        <translation>
            <numerusform>%lld 个项目 · %@</numerusform>
        </translation>
    </message>
    <message>
        <source>%lld of %lld selected</source>
        <translation>已选择 %lld 个，共 %lld 个</translation>
    </message>
    <message numerus="yes">
        <source>Clean %lld items</source>
        <translation>
            <numerusform>清理 %lld 个项目</numerusform>
        </translation>
    </message>
    <message>
        <source>Clean %@?</source>
        <translation>要清理 %@ 吗？</translation>
    </message>
    <message>
        <source>Largest First</source>
        <translation>从大到小</translation>
    </message>
    <message>
        <source>Smallest First</source>
        <translation>从小到大</translation>
    </message>
    <message>
        <source>Sorted: Largest First</source>
        <translation>排序：从大到小</translation>
    </message>
    <message>
        <source>Sorted: Smallest First</source>
        <translation>排序：从小到大</translation>
    </message>
    <message>
        <source>free of %@</source>
        <translation>可用，共 %@</translation>
    </message>
    <message>
        <source>%lld%% used</source>
        <translation>已使用 %lld%%</translation>
    </message>
    <message>
        <source>of %@ · %lld%% used</source>
        <translation>共 %@ · 已使用 %lld%%</translation>
    </message>
    <message>
        <source>Free Space</source>
        <translation>可用空间</translation>
    </message>
    <message>
        <source>Junk Found</source>
        <translation>已发现垃圾</translation>
    </message>
    <message numerus="yes">
        <source>across %lld categories</source>
        <translation>
            <numerusform>分布于 %lld 个类别</numerusform>
        </translation>
    </message>
    <message>
        <source>Run a scan</source>
        <translation>运行扫描</translation>
    </message>
    <message>
        <source>Apps</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>已安装</translation>
    </message>
    <message>
        <source>Managed by macOS</source>
        <translation>由 macOS 管理</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>%@ is using %@</source>
        <translation>%@ 占用了 %@</translation>
    </message>
    <message>
        <source>Grant Full Disk Access for full results</source>
        <translation>授予 Full Disk Access 以获得完整结果</translation>
    </message>
    <message>
        <source>Without it, most caches and uninstall flows fail.</source>
        <translation>没有它，大多数缓存清理和卸载流程都会失败。</translation>
    </message>
    <message>
        <source>Clean %@</source>
        <translation>清理 %@</translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld 个项目</numerusform>
        </translation>
    </message>
    <message>
        <source>Currently in: %@</source>
        <translation>当前位置：%@</translation>
    </message>
    <message>
        <source>%lld%% complete</source>
        <translation>已完成 %lld%%</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Access granted. Retrying…</source>
        <translation>已获得访问权限。正在重试…</translation>
    </message>
    <message>
        <source>Access granted — relaunch to apply</source>
        <translation>已获得访问权限 — 重新启动以生效</translation>
    </message>
    <message>
        <source>1-tap setup. We&apos;ll detect the change automatically.</source>
        <translation>一键设置。我们会自动检测更改。</translation>
    </message>
    <message numerus="yes">
        <source>%lld blocked path(s)</source>
        <translation>
            <numerusform>%lld 个受阻路径</numerusform>
        </translation>
    </message>
    <message>
        <source>+ %lld more</source>
        <translation>+ 另外 %lld 项</translation>
    </message>
    <message>
        <source>Version %@</source>
        <translation>版本 %@</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>0 KB</translation>
    </message>
    <message numerus="yes">
        <source>%@ bytes</source>
        <translation>
            <numerusform>%@ 字节</numerusform>
        </translation>
    </message>
    <message>
        <source>No file manager could show the item, and its folder “%@” could not be opened: %@</source>
        <translation>没有文件管理器能显示该项目，其所在文件夹“%1$@”也无法打开：%2$@</translation>
    </message>
    <message>
        <source>Could Not Check for Updates</source>
        <translation>无法检查更新</translation>
    </message>
    <message>
        <source>The release page “%@” could not be opened: %@</source>
        <translation>无法打开发布页面“%1$@”：%2$@</translation>
    </message>
    <message>
        <source>Reserved for system</source>
        <translation>系统保留</translation>
    </message>
    <message>
        <source>Could Not Open the Page</source>
        <translation>无法打开页面</translation>
    </message>
    <message>
        <source>The page “%@” could not be opened: %@</source>
        <translation>无法打开页面“%1$@”：%2$@</translation>
    </message>
</context>
</TS>
