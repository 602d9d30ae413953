#pragma once
// What the reader's tests share: the folder of the public supplier samples (the build's path, or
// ERP_AMOSTRAS_XML_FORNECEDOR in the environment), a sample's bytes, the skip when the folder is
// absent, the reader's refusal message and a test name made of a sample's file name.
#include "LeitorXmlFornecedor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <string>

inline QString PastaAmostras()
{
    const QString env = qEnvironmentVariable("ERP_AMOSTRAS_XML_FORNECEDOR");
    return env.isEmpty() ? QStringLiteral(ERP_AMOSTRAS_XML_FORNECEDOR) : env;
}

inline QByteArray Amostra(const QString &nome)
{
    QFile f(PastaAmostras() + u'/' + nome);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

#define PRECISA_AMOSTRAS()                                                                                     \
    if (!QFileInfo(PastaAmostras()).isDir())                                                                   \
    GTEST_SKIP() << "pasta de amostras XML de fornecedor ausente: " << PastaAmostras().toStdString()

// The message of the EXmlFornecedor that reading `xml` raises ("" when it reads).
inline QString Recusa(const QByteArray &xml)
{
    try {
        erp::entrada::xml::LeXmlFornecedor(xml);
    } catch (const erp::entrada::xml::EXmlFornecedor &e) {
        return e.Message();
    }
    return {};
}

// "nfe400-csosn101-cpf-01.xml" as the test name "nfe400_csosn101_cpf_01".
inline std::string NomeDaAmostra(std::string arquivo)
{
    arquivo = arquivo.substr(0, arquivo.size() - 4);
    for (char &ch : arquivo)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return arquivo;
}
