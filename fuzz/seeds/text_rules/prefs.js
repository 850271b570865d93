user_pref("browser.download.dir", "C:\\Downloads");
user_pref("browser.cache.disk.parent_directory", "D:\\Cache");
